/*
 * Offers existing shareholders, parties and personnel in a three-tab modal dialog and hands back
 * the chosen row as a TTemplateParty. The caller reaches it through the hook that
 * RegisterTemplatePartyPicker fills: it builds the dialog, calls SetLevels to open the lists, runs
 * it, then reads Picked. One index ties everything together: the tab position also selects the
 * entry in kLevels, the grid and the data set. Confirm stores the kind and code, while Picked
 * reads the remaining fields from the still open data set.
 */
#include "parties/UPGS_Code.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/Modal.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

// Describes one tab: its bit, the kind word it returns and the columns to read. What differs
// between the levels when picking lives here, so search, Confirm and Picked need no branch per
// kind.
struct Level {
    int bit;
    const char16_t* kind;       // the picked kind
    const char16_t* codeField;
    const char16_t* nameField;
    const char16_t* emptyText;
    // The fields the picked row gives the party made from it (nullptr: none).
    const char16_t *mobileField, *telField, *addrField, *nationalField, *salaryField;
};

// The order must stay that of the tabs added in the constructor and of the local grid, page and
// list arrays, because one index is used for them all. Index 1, for example, means Tb_Guys,
// G_Guys, MSGuys and "GUYS".
const Level kLevels[] = {
    {TPL_Saham, u"SAHAM", u"Sh_Code", u"Sh_Name", u"سهامداري وجود ندارد", nullptr, nullptr, nullptr, u"Sh_NCode", nullptr},
    {TPL_Guys, u"GUYS", u"Guy_Code", u"G_Name", u"اشخاصي وجود ندارد", u"mobile", u"Tel", u"Addr", u"National_Code", nullptr},
    {TPL_Personnel, u"PERSONNEL", u"P_Code", u"P_Name", u"پرسنلي وجود ندارد", u"P_Mobile", u"P_Tel", u"P_Add", u"P_NCode",
     u"P_SalaryRate"},
};

// A bold text in its colour.
void colour(QLabel* l, const QColor& c)
{
    // font() and palette() are changed as copies, so each has to be set back on the label to take
    // effect.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    l->setContentsMargins(4, 0, 4, 0);  // room for the overhang of a line's last letter
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// Returns the tab page and gives the grid back through the reference g. The grid is a child of the
// page, so it goes when the page does.
QWidget* page(grid::GridView*& g, const char* name)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    g = ui::Named(new grid::GridView(w), name);
    l->addWidget(g);
    return w;
}

} // namespace

TFPGS_Code::TFPGS_Code(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FPGS_Code"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(559, 463);
    auto* root = new QVBoxLayout(this);
    L_Purple = ui::Named(new QLabel(this), "L_Purple");
    L_Purple->setWordWrap(true);
    colour(L_Purple, QColor(128, 0, 128));
    L_Purple->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    L_Note = ui::Named(new QLabel(QStringLiteral(
        "در صورتي که تمايل داريد بـراي هر يک ، در  سرفصل هاي حسابداري مشترک کد حسابداري مجزا ايجاد شود، از اين امکان "
        "استفاده ننماييد. لازم به تذکر است که اگر کدهاي حسابداري بصورت مشترک ايجاد گردند گزارش صورتحساب در قسمتهاي "
        "مختلف بصورت يکسان خواهد بود"), this), "L_Note");
    L_Note->setWordWrap(true);
    colour(L_Note, QColor(0, 128, 128));
    root->addWidget(L_Purple);
    root->addWidget(L_Note);
    auto* search = new QHBoxLayout;
    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    search->addWidget(new QLabel(QStringLiteral("جستجوي نام:"), this));
    search->addWidget(E_Search, 1);
    root->addLayout(search);

    Levels = ui::Named(new QTabWidget(this), "Levels");
    Tb_Saham = page(G_Saham, "G_Saham");
    Tb_Guys = page(G_Guys, "G_Guys");
    Tb_Personnel = page(G_Personnel, "G_Personnel");
    Tb_Saham->setObjectName(QStringLiteral("Tb_Saham"));
    Tb_Guys->setObjectName(QStringLiteral("Tb_Guys"));
    Tb_Personnel->setObjectName(QStringLiteral("Tb_Personnel"));
    Levels->addTab(Tb_Saham, QStringLiteral("سهامدار"));
    Levels->addTab(Tb_Guys, QStringLiteral("اشخاص"));
    Levels->addTab(Tb_Personnel, QStringLiteral("پرسنل"));
    root->addWidget(Levels, 1);

    auto* buttons = new QHBoxLayout;
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "B_Ok");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "B_Cancel");
    // In a QDialog an auto-default button is pressed by Enter from other widgets. Switched off,
    // Enter in the search box is left to eventFilter, which moves on to the grid.
    B_Ok->setAutoDefault(false);
    B_Cancel->setAutoDefault(false);
    buttons->addWidget(B_Ok);
    buttons->addStretch(1);
    buttons->addWidget(B_Cancel);
    root->addLayout(buttons);
    ui::SetButtonResult(*B_Cancel, QDialog::Rejected);
    connect(B_Ok, &QPushButton::clicked, this, &TFPGS_Code::Confirm);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The data sets are only bound to their grids here; SetLevels opens those of the levels shown.
    MSSaham.SetConnection(&FDM1->MSConnection1);
    MSSaham.SetStoredProcName(QStringLiteral("ShareholderChoices"));
    G_Saham->SetDataSet(&MSSaham);
    G_Saham->SetColumns({{QStringLiteral("Sh_Code"), QStringLiteral("کد"), 60, true, true},
                         {QStringLiteral("Sh_Name"), QStringLiteral("نام سهامدار"), 170, true, true},
                         {QStringLiteral("Sh_NCode"), QStringLiteral("کد ملي"), 100, true, true},
                         {QStringLiteral("Sh_Desc"), QStringLiteral("شرح"), 170, true, true}});
    MSGuys.SetConnection(&FDM1->MSConnection1);
    MSGuys.SetStoredProcName(QStringLiteral("VisibleParties"));
    G_Guys->SetDataSet(&MSGuys);
    G_Guys->SetColumns({{QStringLiteral("Guy_Code"), QStringLiteral("کد شخص"), 60, true, true},
                        {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 160, true, true},
                        {QStringLiteral("National_Code"), QStringLiteral("کد ملي"), 95, true, true},
                        {QStringLiteral("Tel"), QStringLiteral("تلفن"), 95, true, true},
                        {QStringLiteral("mobile"), QStringLiteral("موبايل"), 95, true, true}});
    MSPersonnel.SetConnection(&FDM1->MSConnection1);
    // The telephone, mobile, address and salary columns appear in no grid column, yet they must
    // stay in the SELECT because Picked reads them by name.
    MSPersonnel.SetSQL(QStringLiteral("SELECT P_Code, P_Name, P_FName, P_NCode, P_Tel, P_Mobile, P_Add, P_SalaryRate FROM dbo.V_Personnel "
                                      "ORDER BY P_Code"));
    G_Personnel->SetDataSet(&MSPersonnel);
    G_Personnel->SetColumns({{QStringLiteral("P_Code"), QStringLiteral("کد پرسنل"), 70, true, true},
                             {QStringLiteral("P_Name"), QStringLiteral("نام پرسنل"), 170, true, true},
                             {QStringLiteral("P_FName"), QStringLiteral("نام پدر"), 120, true, true},
                             {QStringLiteral("P_NCode"), QStringLiteral("کد ملي"), 110, true, true}});
    // Each grid gets the same two ways to choose: a double click confirms directly, Enter goes
    // through eventFilter to the OK button.
    for (grid::GridView* g : {G_Saham, G_Guys, G_Personnel}) {
        g->installEventFilter(this);
        connect(g, &QAbstractItemView::doubleClicked, this, &TFPGS_Code::Confirm);
    }
    E_Search->installEventFilter(this);
}

std::pair<QString, QString> TFPGS_Code::KindWords(int levels)
{
    // The complement masked with TPL_All leaves the hidden bits. With shareholders and personnel
    // shown, only TPL_Guys remains and the new entry is a "شخص". With two levels hidden no case
    // matches and both words are empty.
    switch (~levels & TPL_All) {
    case TPL_Guys: return {QStringLiteral("شخص"), QStringLiteral("سهامدار يا پرسنل")};
    case TPL_Saham: return {QStringLiteral("سهامدار"), QStringLiteral("شخص يا پرسنل")};
    case TPL_Personnel: return {QStringLiteral("پرسنل"), QStringLiteral("شخص يا سهامدار")};
    default: return {};
    }
}

void TFPGS_Code::SetLevels(int levels)
{
    levels_ = levels & TPL_All;
    QWidget* pages[] = {Tb_Saham, Tb_Guys, Tb_Personnel};
    int first = -1;
    for (int i = 0; i < 3; ++i) {
        // The tab index doubles as the kLevels index; the first level shown is remembered so that
        // the dialog never starts on a hidden tab.
        const bool shown = levels_ & kLevels[i].bit;
        Levels->setTabVisible(i, shown);
        if (shown && first < 0)
            first = i;
    }
    if (first >= 0)
        Levels->setCurrentWidget(pages[first]);
    // Hidden levels stay closed and cost no query. If one Open fails, the lists after it stay
    // closed too, and Confirm answers for them as for an empty list.
    TryDatabase(objectName(), {}, [this] {
        if (levels_ & TPL_Saham)
            MSSaham.Open();
        if (levels_ & TPL_Guys) {
            // The visibility list of the session's user has to be bound before Open, as it is a
            // parameter of the procedure.
            BindParams(MSGuys, {{"ViGuys", Session().VisGuys}});
            MSGuys.Open();
        }
        if (levels_ & TPL_Personnel)
            MSPersonnel.Open();
    });
    const auto [kind, others] = KindWords(levels_);
    L_Purple->setText(ui::PlainLineBreaks(QStringLiteral("اگر اطلاعات مورد نياز براي ايجاد %1 جديد را از اين قسمت (%2) انتخاب نماييد براي ايجاد "
                                     "اين %1 ، کدهاي حسابداري  مشترک في مابين %1 و %2 بصورت يکسان ايجاد ميگردد ")
                          .arg(kind, others)));
    setWindowTitle(QStringLiteral("برداشت اطلاعات براي ايجاد %1 جديد").arg(kind));
}

int TFPGS_Code::activeLevel() const
{
    const int i = Levels->currentIndex();
    // The result indexes arrays of three, so anything outside 0 to 2, such as the -1 of a tab
    // widget without a current tab, becomes 0.
    return i >= 0 && i < 3 ? i : 0;
}

void TFPGS_Code::FormShow()
{
    ui::CentreOnMainWindow(*this);
}

void TFPGS_Code::showEvent(QShowEvent* e)
{
    TQxDialog::showEvent(e);
    E_Search->setFocus();
}

void TFPGS_Code::search()
{
    grid::GridView* grids[] = {G_Saham, G_Guys, G_Personnel};
    const int i = activeLevel();
    const QString text = E_Search->text();
    // An emptied box starts no search, so the focused row stays where the last search left it.
    if (!text.isEmpty())
        grids[i]->SearchText(QString::fromUtf16(kLevels[i].nameField), text);
}

void TFPGS_Code::Confirm()
{
    const db::DataSet* lists[] = {&MSSaham, &MSGuys, &MSPersonnel};
    const int i = activeLevel();
    const db::DataSet& ds = *lists[i];
    // Active is tested first, which also covers a list that could not be opened. The dialog stays
    // open after the message, so another tab can be tried.
    if (!ds.Active() || ds.IsEmpty()) {
        ShowMsg(QString::fromUtf16(kLevels[i].emptyText));
        return;
    }
    // Set only on the way to accept(), so a cancelled dialog leaves the kind empty, which is what
    // the hook tests.
    pickedKind_ = QString::fromUtf16(kLevels[i].kind);
    pickedCode_ = ds.FieldByName(kLevels[i].codeField).AsString().trimmed();
    accept();
}

// Kind and code come from the stored choice, but the other fields are read from the data set's
// current row. Call it before that row moves or the list closes. Without a confirmed choice no
// level matches and the result carries no data.
TTemplateParty TFPGS_Code::Picked() const
{
    TTemplateParty t;
    t.kind = pickedKind_;
    t.code = pickedCode_;
    const db::DataSet* lists[] = {&MSSaham, &MSGuys, &MSPersonnel};
    for (int i = 0; i < 3; ++i) {
        const Level& l = kLevels[i];
        if (pickedKind_ != QString::fromUtf16(l.kind))
            continue;
        // A nullptr column gives an empty text without touching the data set: for "SAHAM" only the
        // name and national code are filled.
        const auto f = [&](const char16_t* name) { return name ? lists[i]->FieldByName(name).AsString().trimmed() : QString(); };
        t.name = f(l.nameField);
        t.mobile = f(l.mobileField);
        t.tel = f(l.telField);
        t.addr = f(l.addrField);
        t.nationalCode = f(l.nationalField);
        t.salaryRate = f(l.salaryField);
    }
    return t;
}

bool TFPGS_Code::eventFilter(QObject* o, QEvent* e)
{
    // The release is used because the line edit has taken in the character by then, so search()
    // sees the full text. It also means that the Enter press which leaves the box is over before
    // the grid gets the focus.
    if (o == E_Search && e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            grid::GridView* grids[] = {G_Saham, G_Guys, G_Personnel};
            grids[activeLevel()]->setFocus();
        } else if (key != Qt::Key_Escape) {
            search();
        }
        return false;
    }
    // Enter in a grid does not confirm; it moves to the OK button and is swallowed so that the
    // grid does not act on it as well.
    if (o != E_Search && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            B_Ok->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Must run before an opener asks for the picker. The dialog lives on the lambda's stack, so Picked
// is returned by value while its data sets still exist.
void RegisterTemplatePartyPicker()
{
    PickTemplatePartyPeer() = [](QWidget* owner, int levels) -> std::optional<TTemplateParty> {
        TFPGS_Code d(owner);
        d.SetLevels(levels);
        if (ui::ExecModal(d) != QDialog::Accepted || d.Picked().kind.isEmpty())
            return std::nullopt;
        return d.Picked();
    };
}

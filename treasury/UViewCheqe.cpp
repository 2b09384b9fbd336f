/*
 * Finds a document of cheque status changes by kind and number, shows its summary and lines, and
 * cancels or prints it. Choosing a kind or pressing a navigation button puts a number into
 * EdNumber and ends in LoadNumber, which sets loaded_; clearDocument resets it. Cancelling and
 * printing work only while loaded_ and the number in the box agree, which cancelAllowed tests.
 * When a cancel is refused because cheques have moved on, a second dialog can list those later
 * changes. InitFromAnotherForm opens a given document in place of the first-show default.
 */
#include "treasury/UViewCheqe.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FViewCheqe");
const QString kPaidText = QStringLiteral("عمليات بر روي اسناد پرداختي");

// The procedure's parameter NuCSC is filled from the record's field Nu_Csc, so the caller must use
// that field name. Code -1 has a further use: CancelDocument offers the list of later changes on
// it.
const TOperation kDelCsc{
    .procedure = QStringLiteral("Del_Csc;1"),
    .args = {TArg("NuCSC", "Nu_Csc")},
    .outcomes = {{1, "ابطال تغيير وضعيت با موفقيت انجام شد"},
                 {-1, "برخي از چک هاي اين سند،بعد از اين حالت نيز ،داراي تغييرات بوده اند.\r\nابتدا بايد حالت هاي بعدي را حذف نمائيد."},
                 {-2, "سند حاوي داده هاي تغيير وضعيت چك صادر شده است"},
                 {-5, "حذف تغيير وضعيت با مشكل مواجه شد"}},
    .failure = QStringLiteral("حذف تغيير وضعيت با مشكل مواجه شد"),
    .error = kMsgDbError,
    .errorDetail = true,
    .changes = {QStringLiteral("Cheqe"), QStringLiteral("H_Csc")},
};

QLabel* summaryValue(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The form runs right to left, where Qt would turn a plain AlignRight into left; AlignAbsolute
    // prevents that.
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption
    return l;
}

} // namespace

TFChangesOfCheqe::TFChangesOfCheqe(QWidget* owner)
    : QDialog(owner ? owner : ui::DialogParent()), MsChanges(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FChangesOfCheqe"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetColumns({{QStringLiteral("Ch_No"), QStringLiteral("ش چک"), 90, true, true},
                      {QStringLiteral("Ch_ShDate"), QStringLiteral("سررسيد"), 85, true, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ"), 110, true, true},
                      {QStringLiteral("Ch_Place"), QStringLiteral("بانک"), 90, true, true},
                      {QStringLiteral("Ch_Jary"), QStringLiteral("جاري"), 90, true, true},
                      {QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نويس"), 80, true, true},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح"), 150, true, true}});
    Grid->SetDataSet(&MsChanges);
    Grid->setMinimumSize(720, 240);
    v->addWidget(Grid, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    BReturn = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BReturn");
    BReturn->setAutoDefault(false);
    b->addWidget(BReturn);
    v->addLayout(b);
    ApplyDefaultGridStyle(this);
    connect(BReturn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The dialog takes the size its layout asks for and cannot be resized by the user; the grid's
    // minimum size therefore sets how large it is.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The caller must set CscId between construction and showing, because it is read here. The query
// runs again on each show.
void TFChangesOfCheqe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TryDatabase(objectName(), {}, [&] {
        MsChanges.Close();
        MsChanges.SetSQL(QStringLiteral("SELECT * FROM dbo.CscLaterChanges(:Nu)"));
        // CscId receives the document's number, the Nu_Csc that CancelDocument passes on, not the
        // Id_Csc of its row.
        MsChanges.ParamByName(u"Nu").SetValue(CscId);
        MsChanges.Open();
    });
}

TFViewCheqe::TFViewCheqe(QWidget* owner) : TQxForm(owner), MsHeader(&FDM1->MSConnection1), MsLines(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FViewCheqe"));
    setWindowTitle(QStringLiteral("مشاهده و حذف تغيير وضعيت چك ها"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 600);
    auto* v = new QVBoxLayout(this);

    auto* search = new QGroupBox(QStringLiteral(" جستجوي نوع عمليات "), this);
    auto* sg = new QGridLayout(search);
    RbReceived = ui::Named(new QRadioButton(QStringLiteral("عمليات بر روي اسناد دريافتي"), search), "RbReceived");
    RbPaid = ui::Named(new QRadioButton(kPaidText, search), "RbPaid");
    auto* side = new QButtonGroup(search);
    side->addButton(RbReceived);
    side->addButton(RbPaid);
    RbReceived->setChecked(true);
    CbKind = ui::Named(new QComboBox(search), "CbKind");
    CbKind->addItems({QStringLiteral("در جريان وصول قرار دادن"), QStringLiteral("تغييرات روي چك هاي در جريان وصول"),
                      QStringLiteral("تغييرات روي اسناد دريافتي موجود"), QStringLiteral("تغييرات روي اسناد دريافتي واگذار شده"),
                      QStringLiteral("تغييرات روي اسناد برگشت شده نزد ما")});
    // The starting choices are made before the signals are connected below, so building the form
    // loads no document. That waits for FormShow or InitFromAnotherForm.
    CbKind->setCurrentIndex(-1);
    EdNumber = ui::Named(new QLineEdit(search), "EdNumber");
    EdNumber->setLayoutDirection(Qt::LeftToRight);
    EdNumber->setMaximumWidth(120);
    sg->addWidget(RbReceived, 0, 0);
    sg->addWidget(CbKind, 0, 1);
    sg->addWidget(RbPaid, 1, 0);
    sg->addWidget(new QLabel(QStringLiteral("شماره تغييرات چك :"), search), 2, 0);
    auto* nav = new QHBoxLayout;
    nav->addWidget(EdNumber);
    BFirst = ui::Named(new QPushButton(QStringLiteral("اولين"), search), "BFirst");
    BPrior = ui::Named(new QPushButton(QStringLiteral("قبلي"), search), "BPrior");
    BNext = ui::Named(new QPushButton(QStringLiteral("بعدي"), search), "BNext");
    BLast = ui::Named(new QPushButton(QStringLiteral("آخرين"), search), "BLast");
    for (QPushButton* b : {BFirst, BPrior, BNext, BLast}) {
        b->setAutoDefault(false);
        // Without a focus policy, a click on these buttons leaves the keyboard focus to the rest
        // of the form.
        b->setFocusPolicy(Qt::NoFocus);
        nav->addWidget(b);
    }
    nav->addStretch(1);
    sg->addLayout(nav, 2, 1);
    sg->setColumnStretch(1, 1);
    v->addWidget(search);

    LTitle = ui::Named(new QLabel(this), "LTitle");
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    v->addWidget(LTitle);
    auto* summary = new QGroupBox(QStringLiteral(" خلاصه وضعيت عمليات انتخابي  "), this);
    auto* mg = new QGridLayout(summary);
    LDesc = summaryValue(summary, "LDesc");
    LDate = summaryValue(summary, "LDate");
    LSanad = summaryValue(summary, "LSanad");
    LCount = summaryValue(summary, "LCount");
    LSum = summaryValue(summary, "LSum");
    mg->addWidget(new QLabel(QStringLiteral("شـــــــــرح :"), summary), 0, 0);
    mg->addWidget(LDesc, 0, 1, 1, 3);
    mg->addWidget(new QLabel(QStringLiteral("تـــــــــاريخ :"), summary), 1, 0);
    mg->addWidget(LDate, 1, 1);
    mg->addWidget(new QLabel(QStringLiteral("شماره سند :"), summary), 1, 2);
    mg->addWidget(LSanad, 1, 3);
    mg->addWidget(new QLabel(QStringLiteral("تعداد چکها:"), summary), 2, 0);
    mg->addWidget(LCount, 2, 1);
    mg->addWidget(new QLabel(QStringLiteral("مبلغ چکها  :"), summary), 2, 2);
    mg->addWidget(LSum, 2, 3);
    mg->setColumnStretch(1, 1);
    mg->setColumnStretch(3, 1);
    v->addWidget(summary);

    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetColumns({{QStringLiteral("Ch_No"), QStringLiteral("شماره چك"), 100, true, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ"), 120, true, true},
                      {QStringLiteral("F_status"), QStringLiteral("وضعيت جديد "), 100, true, true},
                      {QStringLiteral("Source"), QStringLiteral("منبع"), 160, true, true},
                      {QStringLiteral("DesT"), QStringLiteral("مقصد"), 160, true, true},
                      {QStringLiteral("Ch_CSC_Note"), QStringLiteral("توضيح"), 240, true, true},
                      {QStringLiteral("Ch_Jary"), QStringLiteral("شماره حساب"), 90, false, true},
                      {QStringLiteral("Ch_ShDate"), QStringLiteral("تاريخ"), 85, false, true},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح"), 120, false, true},
                      {QStringLiteral("CscId"), QStringLiteral("CscId"), 60, false, true}});
    Grid->SetDataSet(&MsLines);
    v->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BPrint = ui::Named(new QPushButton(QStringLiteral("چاپ  Ctrl+P"), this), "BPrint");
    BCancelDoc = ui::Named(new QPushButton(QStringLiteral("ابطال   Del"), this), "BCancelDoc");
    BReturn = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BReturn");
    for (QPushButton* b : {BPrint, BCancelDoc, BReturn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    ApplyDefaultGridStyle(this);

    connect(BFirst, &QPushButton::clicked, this, [this] { Navigate(First); });
    connect(BPrior, &QPushButton::clicked, this, [this] { Navigate(Prior); });
    connect(BNext, &QPushButton::clicked, this, [this] { Navigate(Next); });
    connect(BLast, &QPushButton::clicked, this, [this] { Navigate(Last); });
    connect(BCancelDoc, &QPushButton::clicked, this, &TFViewCheqe::CancelDocument);
    connect(BPrint, &QPushButton::clicked, this, &TFViewCheqe::PrintDocument);
    connect(BReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(CbKind, &QComboBox::currentIndexChanged, this, [this] {
        // While paid documents are chosen the kind does not depend on this list, so a change in it
        // must not reload anything.
        if (RbReceived->isChecked())
            kindChanged();
    });
    // One button is enough to watch: the two exclude each other, so choosing received turns RbPaid
    // off and fires this as well.
    connect(RbPaid, &QRadioButton::toggled, this, [this](bool on) {
        CbKind->setEnabled(!on);
        kindChanged();
    });
    EdNumber->installEventFilter(this);
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::Key_Delete), [this] { CancelDocument(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintDocument(); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        // The keys work only while the focus is inside this form, so they do not fire for another
        // screen in the same window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    // Comes last because it uses the labels, the buttons and the lines query, which must all exist
    // by now.
    clearDocument();
}

void TFViewCheqe::FormShow()
{
    // Only the first show picks a default. InitFromAnotherForm sets the flag too, so the document
    // it loaded is not replaced by the newest one.
    if (started_)
        return;
    started_ = true;
    // Moving the index from -1 to 0 fires the list's signal, which runs kindChanged and so loads
    // the last document.
    if (CbKind->currentIndex() < 0 && RbReceived->isChecked())
        CbKind->setCurrentIndex(0);   // the newest document of kind 1
}

// The list's position is the index into kCscListKinds, so the items added in the constructor must
// keep the order of that array. The result is 0 when nothing is chosen, and both Navigate and
// LoadNumber then look for no document.
int TFViewCheqe::SearchedKind() const
{
    if (RbPaid->isChecked())
        return kCscPaidKind;
    const int i = CbKind->currentIndex();
    return i >= 0 && i < int(std::size(kCscListKinds)) ? kCscListKinds[i] : 0;
}

void TFViewCheqe::kindChanged()
{
    clearDocument();
    // The old number belongs to another kind. Clearing it leaves the box empty when the new kind
    // has no documents, since Navigate then returns early.
    EdNumber->clear();
    LTitle->setText(RbPaid->isChecked() ? kPaidText : CbKind->currentText());
    Navigate(Last);
}

// A null number is passed when no document is loaded, so the grid drops the earlier lines while
// its query is still opened.
void TFViewCheqe::reviewLines(const QVariant& number)
{
    TryDatabase(kWho, {}, [&] {
        MsLines.Close();
        MsLines.SetSQL(QStringLiteral("SELECT * FROM dbo.usp_ReviewCsc(:Nu_Csc)"));
        MsLines.ParamByName(u"Nu_Csc").SetValue(number);
        MsLines.Open();
    });
}

void TFViewCheqe::clearDocument()
{
    // With 0 here cancelAllowed is false, which stops the Delete and Ctrl+P keys; the disabled
    // buttons below stop only clicks.
    loaded_ = 0;
    for (QLabel* l : {LDesc, LDate, LSanad, LCount, LSum})
        l->clear();
    reviewLines(QVariant());
    BCancelDoc->setEnabled(false);
    BPrint->setEnabled(false);
}

// Works out the target's position among the numbers of the chosen kind, writes that number into
// the box and loads it. The numbers are read afresh on each move, so documents issued or cancelled
// in the meantime are taken into account.
void TFViewCheqe::Navigate(Move move)
{
    const int kind = SearchedKind();
    if (kind == 0)
        return;
    QList<qint64> numbers;
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT Id_Csc, CscKind, Nu_Csc FROM dbo.H_Csc WHERE CscKind = :Kind AND Nu_Csc > 0 ORDER BY Nu_Csc"));
        q.ParamByName(u"Kind").SetValue(kind);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            numbers << q.FieldByName(u"Nu_Csc").AsLargeInt();
    });
    if (numbers.isEmpty())
        return;
    int at = 0;
    qint32 typed = 0;
    if (!EdNumber->text().trimmed().isEmpty() && issue::ReadInt32(EdNumber->text(), typed))
        at = qMax(0, int(numbers.indexOf(typed)));
    switch (move) {
    case First: at = 0; break;
    // Prior and Next stop at the ends instead of wrapping, so Prior on the first document loads
    // that document again.
    case Prior: at = qMax(0, at - 1); break;
    case Next: at = qMin(int(numbers.size()) - 1, at + 1); break;
    case Last: at = int(numbers.size()) - 1; break;
    }
    EdNumber->setText(QString::number(numbers.at(at)));
    LoadNumber();
}

// The only place that makes loaded_ non-zero. It takes the number from the box, so callers write
// the box first and then call this.
void TFViewCheqe::LoadNumber()
{
    qint32 number = 0;
    bool found = false;
    if (issue::ReadInt32(EdNumber->text(), number) && SearchedKind() != 0) {
        TryDatabase(kWho, {}, [&] {
            MsHeader.Close();
            // The number is looked up together with the kind, as the same number may be asked for
            // under either. The left join lets a document without a voucher load too, with an
            // empty voucher number.
            MsHeader.SetSQL(QStringLiteral("SELECT h.Id_Csc, h.Nu_Csc, h.CscDesc, h.Csc_ShDate, h.SumPrice, s.M_Num "
                                           "FROM dbo.H_Csc h LEFT JOIN dbo.HeadS s ON s.A_Num = h.S_A_NUM "
                                           "WHERE h.CscKind = :Kind AND h.Nu_Csc = :Nu"));
            MsHeader.ParamByName(u"Kind").SetValue(SearchedKind());
            MsHeader.ParamByName(u"Nu").SetValue(number);
            MsHeader.Open();
            found = !MsHeader.IsEmpty();
        });
    }
    // Unreadable text, no chosen kind, a database failure and an unknown number all end here: the
    // form is emptied and the text is selected, ready to be typed over.
    if (!found) {
        clearDocument();
        EdNumber->setFocus();
        EdNumber->selectAll();
        return;
    }
    loaded_ = number;
    // The number as parsed goes back into the box, so the text shown and loaded_ agree from here
    // on.
    EdNumber->setText(QString::number(number));
    LDesc->setText(MsHeader.FieldByName(u"CscDesc").AsString());
    LDate->setText(MsHeader.FieldByName(u"Csc_ShDate").AsString());
    LSanad->setText(MsHeader.FieldByName(u"M_Num").AsString());
    LSum->setText(ui::GroupDigits(ui::DropZeroFraction(MsHeader.FieldByName(u"SumPrice").AsCurrency().ToPlainString())));
    reviewLines(number);
    // Counted after reviewLines, because the count comes from the rows it has just opened.
    LCount->setText(QString::number(MsLines.RecordCount()));
    Grid->setFocus();
    BPrint->setEnabled(true);
    // This only greys the button. CancelDocument tests the year again, since the Delete key does
    // not pass through the button.
    BCancelDoc->setEnabled(YearTakesChanges(TYearWork::Vouchers));
}

// Guards against acting on a document other than the one the user reads in the box: with 12 loaded
// and 13 typed but not yet entered, the result is false and both cancel and print do nothing.
bool TFViewCheqe::cancelAllowed() const
{
    qint32 typed = 0;
    return loaded_ != 0 && issue::ReadInt32(EdNumber->text(), typed) && typed == loaded_;
}

void TFViewCheqe::CancelDocument()
{
    if (!cancelAllowed())
        return;   // only the loaded document, while its number is in the box
    // The closed year and the missing right are reported before the question, so the user is not
    // asked to confirm something that would be refused.
    if (!YearTakesChanges(TYearWork::Vouchers)) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    if (!UserAccess.F_ViewCheqe.Has(FA_Del)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف هستيد ؟")))
        return;
    const qint64 number = loaded_;
    const TOpResult r = RunOperation(kDelCsc, TRecord{{QStringLiteral("Nu_Csc"), number}}, objectName());
    if (r.Ok()) {
        reviewLines(number);
        // The number stays in the box, but loaded_ is 0 again, so a second Delete does nothing
        // until a document is loaded.
        clearDocument();
        return;
    }
    // Only -1 means that later changes stand in the way, so only then is there a list to offer.
    // The document stays loaded in every failed case.
    if (r.code == -1 && AskYesNo(kMsgCscShowMovedOn)) {
        TFChangesOfCheqe changes(this);
        // Set before the dialog runs, as its showEvent reads it for the query.
        changes.CscId = int(number);
        ui::ExecModal(changes);
        Grid->setFocus();
    }
}

void TFViewCheqe::PrintDocument()
{
    // Printing shares the cancel's test, so an edited number must be entered first; a document
    // without lines is not printed.
    if (!cancelAllowed() || MsLines.IsEmpty())
        return;
    const qint64 number = loaded_;
    PrintIssuedDocument(this, {.group = QStringLiteral("Csc"), .fill = [number](report::Report& rep) {
                                   SetPrintParam(rep, QStringLiteral("Ms_Assets"), u"Nu_Csc", QString::number(number));
                               }});
}

bool TFViewCheqe::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdNumber && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter loads the typed number with any modifier held, and is consumed here.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            LoadNumber();
            return true;
        }
        // A line edit claims Delete for its own text before a shortcut can fire, so the form's
        // shortcut would not work from this box; the key is handled here instead. With a modifier,
        // the keypad's included, it goes on to the box.
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            CancelDocument();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFViewCheqe::keyPressEvent(QKeyEvent* e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TQxForm::keyPressEvent(e);
}

// Opens a given document from outside. VType "D" in either case means received; any other value
// means paid, and Kind is then ignored.
void TFViewCheqe::InitFromAnotherForm(const QString& NuCheqe, const QString& VType, int Kind)
{
    started_ = true;
    // With its signals on, either control would run kindChanged, which empties the box and loads
    // the last document. The blocked handlers also set the list's enabled state and the title, so
    // both are set by hand below.
    const QSignalBlocker b1(CbKind), b2(RbPaid);
    if (VType.trimmed().compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0) {
        RbReceived->setChecked(true);
        CbKind->setEnabled(true);
        // Kind is a position in the list, not the stored CscKind. With five items, 7 becomes -1;
        // SearchedKind then gives 0 and LoadNumber ends with an empty form.
        CbKind->setCurrentIndex(Kind >= 0 && Kind < CbKind->count() ? Kind : -1);
        LTitle->setText(CbKind->currentText());
    } else {
        RbPaid->setChecked(true);
        CbKind->setEnabled(false);
        LTitle->setText(kPaidText);
    }
    EdNumber->setText(NuCheqe.trimmed());
    LoadNumber();
}

void RegisterViewCheqeScreen()
{
    RegisterScreen<TFViewCheqe>(QStringLiteral("TFViewCheqe"));
}

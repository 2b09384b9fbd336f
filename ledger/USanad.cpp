/*
 * Edits one accounting voucher of the first set: its header, a grid of debit and credit articles,
 * and a panel for entering new ones. TVoucherWindow carries the shared work, while this class
 * supplies rights checks, the article query, the panel and its own keys. Two numbers run through
 * it: H_M_Num, by which vouchers are loaded and named in operations, and H_A_Num, the key stored
 * in the articles' Num; zero means no voucher is loaded. A choosing mode swaps the grid from the
 * live query MsArticles to the tickable copy MTArticles, from which articles are copied or
 * transferred.
 */
#include "ledger/USanad.h"

#include "platform/db/ArrayText.h"

#include "core/UVoucherPages.h"
#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UTextUtils.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UArticleSource.h"
#include "ledger/UChart.h"
#include "ledger/UFindSanad.h"
#include "ledger/UNVoucher.h"
#include "ledger/UVoucherParts.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/Table.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "core/UScreenSteps.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FSanad");

// The articles of one voucher (:Num), all of them or of one kind (:Auto, NULL: all); the order
// is added after.
const char* const kArticlesSql = R"(
SELECT s.ID, s.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, s.BEDEH, s.BESTAN, s.NOTE, s.Comment, s.Edit_FLag,
       s.ExpenseCenter, s.Auto_Create, s.Type, s.Act_Code, s.tarikh, l.NuKH, l.NuFO, l.NuBKH, l.NuBFO, l.NuMoney,
       l.NuCsc, l.NuKH_S, l.NuFO_S, l.NuRavudu, l.DS_ID,
       CASE WHEN s.Auto_Create THEN 'اتوماتيک' ELSE 'دستي' END AS SodorKind, false AS Selected
FROM dbo.Sanad s
LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code
LEFT JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code
WHERE s.Num = :Num AND (CAST(:Auto AS boolean) IS NULL OR s.Auto_Create = CAST(:Auto AS boolean))
)";

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return VoucherButton(parent, name, caption);
}

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

} // namespace

// ---------------------------------------------------------------------------------------
// Building

TFSanad::TFSanad(QWidget* owner, const TVoucherOpen& open)
    : TVoucherWindow(owner, kFirstVoucherSet, kWho, QStringLiteral("ثبت و صدور سند حسابداري"))
{
    // MsLook serves the Up key in the account box (panelKey). Without FDM1 it gets a null
    // connection, so building the window does not dereference a null pointer.
    MsLook.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);
    buildTop(root);
    buildPanel(root);
    buildGrid(root);
    buildFooter(root);
    buildMenu();

    if (startOn()) {
        // An empty set: its first voucher, no finder.
    } else if (open.view) {
        B_Find->show();
    } else {
        SEdit1->setText(QString::number(lastVoucherNumber()));
        B_Find->show();
        A_Transfer->setVisible(true);
    }
    // Comes last because it switches off what the steps above built or showed, A_Transfer among
    // them; run earlier, the normal opening would make that action visible again in a read-only
    // window.
    applyReadOnly();
}

TFSanad::~TFSanad() = default;

// Puts three blocks side by side: the button strip, the search boxes and the voucher's fields.
// buildVoucherTop makes the last two and is handed a lambda that fills the strip's three pages.
void TFSanad::buildTop(QVBoxLayout* root)
{
    auto* top = new QHBoxLayout;
    // The button strip: its own page, and one for each choosing mode.
    Pc_Buttons = ui::Named(new QStackedWidget(this), "Pc_Buttons");
    const auto page = [this](const char* name) {
        auto* p = ui::Named(new QWidget(Pc_Buttons), name);
        Pc_Buttons->addWidget(p);
        return p;
    };
    // The stretch at the end keeps the buttons together at the top when a page is taller than they
    // need.
    const auto strip = [](QWidget* p, std::initializer_list<QPushButton*> buttons) {
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        for (QPushButton* b : buttons)
            l->addWidget(b);
        l->addStretch(1);
    };
    Tb_Ghate = page("Tb_Ghate");
    // The lambda puts B_Fix, B_Refresh and B_Back on the strip, so they must exist when it runs.
    // It captures locals by reference, so it must not be kept and called after buildTop has
    // returned.
    const TVoucherTop parts = buildVoucherTop(Tb_Ghate, QStringLiteral("جستجو در سند  (F6)"), [&] {
        strip(Tb_Ghate, {B_Fix, B_Refresh, B_Back});
        Tb_Copy = page("Tb_Copy");
        B_CopyArticles = button(Tb_Copy, "B_CopyArticles", QStringLiteral("کپي داده هاي سند"));
        B_CopyBack = button(Tb_Copy, "B_CopyBack", QStringLiteral("بازگشت  Esc"));
        strip(Tb_Copy, {B_CopyArticles, B_CopyBack});
        Tb_Enteghal = page("Tb_Enteghal");
        B_TransferArticles = button(Tb_Enteghal, "B_TransferArticles", QStringLiteral("انتقال به اسناد جايگزين"));
        B_TransferBack = button(Tb_Enteghal, "B_TransferBack", QStringLiteral("بازگشت  Esc"));
        strip(Tb_Enteghal, {B_TransferArticles, B_TransferBack});
    });
    Pc_Buttons->setCurrentWidget(Tb_Ghate);
    // Maximum keeps the stack from growing above its size hint, so it takes no spare height from
    // the grid.
    Pc_Buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(B_CopyArticles, &QPushButton::clicked, this, &TFSanad::CopyArticles);
    connect(B_TransferArticles, &QPushButton::clicked, this, &TFSanad::TransferArticles);
    connect(B_CopyBack, &QPushButton::clicked, this, &TFSanad::LeaveChoosing);
    connect(B_TransferBack, &QPushButton::clicked, this, &TFSanad::LeaveChoosing);

    B_Find = button(this, "B_Find", QStringLiteral("جستجوي سند = Ctrl+Space"));
    // Hidden until the constructor knows how the window opens; an empty set leaves it hidden,
    // since there is no voucher to search for.
    B_Find->hide();
    connect(B_Find, &QPushButton::clicked, this, &TFSanad::FindVoucher);
    L_FixState = ui::Named(new QLabel(this), "L_FixState");
    L_BalanceState = ui::Named(new QLabel(this), "L_BalanceState");
    for (QLabel* l : {L_FixState, L_BalanceState}) {
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(90);
        l->setFrameShape(QFrame::Panel);
    }
    QGridLayout* voucher = parts.voucher;
    voucher->addWidget(B_Find, 2, 1, 1, 2);
    voucher->addWidget(label(QStringLiteral("وضعيت قطعي بودن"), this), 0, 3, Qt::AlignCenter);
    voucher->addWidget(L_FixState, 1, 3);
    voucher->addWidget(label(QStringLiteral("وضعيت تراز"), this), 0, 4, Qt::AlignCenter);
    voucher->addWidget(L_BalanceState, 1, 4);

    top->addWidget(Pc_Buttons);
    top->addLayout(parts.search, 1);
    top->addLayout(voucher, 1);
    root->addLayout(top);
}

// Builds the entry row for a new article. Enter leads through it in the order code, note, debit,
// credit (panelKey), and Enter in the credit box saves just as B_Save does.
void TFSanad::buildPanel(QVBoxLayout* root)
{
    Pnl_New = ui::Named(new QWidget(this), "Pnl_New");
    auto* g = new QGridLayout(Pnl_New);
    g->setContentsMargins(0, 0, 0, 0);
    E_AccCode = ui::Named(new QLineEdit(Pnl_New), "E_AccCode");
    E_AccCode->setLayoutDirection(Qt::LeftToRight);
    E_AccCode->setMaximumWidth(150);
    L_AccName = ui::Named(new QLabel(Pnl_New), "L_AccName");
    L_AccName->setMinimumWidth(180);
    B_ChangeCode = button(Pnl_New, "B_ChangeCode", QStringLiteral("تغيير کد حساب"));
    E_Note = ui::Named(new QLineEdit(Pnl_New), "E_Note");
    E_Bed = ui::Named(new ui::CurrencyEdit(Pnl_New), "E_Bed");
    E_Bes = ui::Named(new ui::CurrencyEdit(Pnl_New), "E_Bes");
    E_Comment = ui::Named(new QLineEdit(Pnl_New), "E_Comment");
    B_Save = button(Pnl_New, "B_Save", QStringLiteral("ذخيره"));
    B_CancelNew = button(Pnl_New, "B_CancelNew", QStringLiteral("انصراف"));
    g->addWidget(label(QStringLiteral("کد حساب :"), Pnl_New), 0, 0);
    g->addWidget(E_AccCode, 0, 1);
    g->addWidget(L_AccName, 0, 2);
    g->addWidget(B_ChangeCode, 0, 3);
    g->addWidget(label(QStringLiteral("شرح آرتیکل :"), Pnl_New), 0, 4);
    g->addWidget(E_Note, 0, 5, 1, 3);
    g->addWidget(label(QStringLiteral("بدهکار :"), Pnl_New), 1, 0);
    g->addWidget(E_Bed, 1, 1);
    g->addWidget(label(QStringLiteral("بستانکار :"), Pnl_New), 1, 2, Qt::AlignTrailing);
    g->addWidget(E_Bes, 1, 3);
    g->addWidget(label(QStringLiteral("توضیح :"), Pnl_New), 1, 4);
    g->addWidget(E_Comment, 1, 5);
    g->addWidget(B_Save, 1, 6);
    g->addWidget(B_CancelNew, 1, 7);
    g->setColumnStretch(5, 1);
    connect(B_Save, &QPushButton::clicked, this, &TFSanad::NewArticleFromPanel);
    connect(B_CancelNew, &QPushButton::clicked, this, &TFSanad::clearPanel);
    connect(B_ChangeCode, &QPushButton::clicked, this, [this] { PickPanelAccount(E_AccCode->text().trimmed()); });
    // The account's name stands for a confirmed code, so typing in the code box wipes it and
    // NewArticleFromPanel refuses until it is back. textEdited fires on the user's typing but not
    // on setText, so PickPanelAccount can set code and name without losing the name.
    connect(E_AccCode, &QLineEdit::textEdited, this, [this] { L_AccName->clear(); });
    root->addWidget(Pnl_New);
}

void TFSanad::buildGrid(QVBoxLayout* root)
{
    // "Selected" starts hidden: enterChoosing shows it and lifts its read-only state, and
    // LeaveChoosing reverses both.
    DBGrid1 = ui::Named(new grid::GridView(this), "DBGrid1");
    // Field names are plain ASCII while captions are UTF-8 Persian text, hence the two
    // conversions; fromLatin1 would garble a caption.
    const auto col = [](const char* f, const char* caption, int width, bool visible = true) {
        return grid::GridColumn{QString::fromLatin1(f), QString::fromUtf8(caption), width, visible, true};
    };
    // The columns run from the right: amounts first, as the voucher is read.
    // The columns run from the right: amounts first, as the voucher is read. The operations'
    // document numbers and the entry time are there to be shown from the grid's menu.
    DBGrid1->SetColumns({col("Selected", "انتخاب رکورد", 40, false), col("BESTAN", "بستانکار", 105),
                         col("BEDEH", "بدهکار", 105), col("NOTE", "شرح", 230), col("Acc_Name", "نام حساب", 160),
                         col("Acc_Code", "کد حساب", 110), col("Comment", "توضيح حسابدار", 120),
                         col("NuMoney", "رسيد وجه", 70, false), col("NuCsc", "تغيير حالت چک", 70, false),
                         col("DS_ID", "ش.عمليات خودکار", 70, false), col("NuBFO", "ب.فروش", 60, false),
                         col("NuBKH", "ب.خريد", 60, false), col("NuFO", "فروش", 60, false), col("NuKH", "خريد", 60, false),
                         col("NuRavudu", "ف.خرده", 60, false), col("NuFO_S", "ف.خدمات", 60, false),
                         col("NuKH_S", "خ.خدمات", 60, false), col("SodorKind", "نوع صدور", 65),
                         col("tarikh", "تاريخ درج آرتيکل حسابداري", 140, false)});
    SetUpVoucherGrid(*DBGrid1, MsArticles, objectName(), QStringLiteral("DBGrid1"), SEdit1, [this] { SaveGridLayout(); });
    // The row signal is enough: moving sideways within an article keeps the same account, so the
    // path shown in the footer stays right.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showPath(); });
    root->addWidget(DBGrid1, 1);
}

void TFSanad::buildFooter(QVBoxLayout* root)
{
    // The voucher's note is read-only here because it is changed through Describe, which writes it
    // with an operation and reloads the header.
    QGridLayout* f = buildTotalsRow([this] {
        E_SanadNote = ui::Named(new QLineEdit(this), "E_SanadNote");
        E_SanadNote->setReadOnly(true);
    });
    f->addWidget(label(QStringLiteral("شرح سند :"), this), 1, 0);
    f->addWidget(E_SanadNote, 1, 1, 1, 7);
    auto* path = new QHBoxLayout;
    path->addWidget(label(QStringLiteral("    درختواره حساب   "), this));
    // Makes one step of the account path, a caption and a framed label. The equal stretch of 1
    // shares the spare width evenly among the four levels.
    const auto level = [&](const char* caption, const char* name) {
        path->addWidget(label(QString::fromUtf8(caption), this));
        auto* l = ui::Named(new QLabel(this), name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(120);
        path->addWidget(l, 1);
        return l;
    };
    L_Groh = level("گ", "L_Groh");
    L_Koll = level("ک", "L_Koll");
    L_Moein = level("م", "L_Moein");
    L_Tafzil = level("ت", "L_Tafzil");
    f->addLayout(path, 2, 0, 1, 8);
    root->addLayout(f);
    root->addWidget(buildKeyBar(false));
}

// Hands buildMenuParts two blocks of entries, the filter choices and this window's own commands.
// Both lambdas add to MenuSanad, so it has to exist by the time they run.
void TFSanad::buildMenu()
{
    const auto shown = [this] {
        QMenu* show = MenuSanad->addMenu(QStringLiteral("نوع نمايش رکوردها"));
        A_All = show->addAction(QStringLiteral("تمامي رکوردهاي سند"), this, [this] { SetFilter(TArticleFilter::All); });
        A_Auto = show->addAction(QStringLiteral("فقط رکوردهايي با ثبت خودکار"), this,
                                 [this] { SetFilter(TArticleFilter::Automatic); });
        A_Manual = show->addAction(QStringLiteral("فقط رکوردهايي با ثبت دستي"), this,
                                   [this] { SetFilter(TArticleFilter::Manual); });
        // The three actions are checkable but form no exclusive group, so Qt does not untick the
        // others; SetFilter sets all three marks itself.
        for (QAction* a : {A_All, A_Auto, A_Manual})
            a->setCheckable(true);
        A_All->setChecked(true);
    };
    const auto own = [this] {
        A_Describe = MenuSanad->addAction(QStringLiteral("تنظيم توضيحات سند"), this, &TFSanad::Describe);
        A_Merge = MenuSanad->addAction(QStringLiteral(" ادغام داده هاي سند با سند ديگر"), this, &TFSanad::Merge);
        A_Copy = MenuSanad->addAction(QStringLiteral("امکان انتخاب آرتيکل جهت کپي داده هاي سند"), this,
                                      &TFSanad::ToggleCopyMode);
        A_Transfer = MenuSanad->addAction(QStringLiteral("امکان انتخاب آرتيکل جهت انتقال به اسناد جايگزين"), this,
                                          &TFSanad::ToggleTransferMode);
        A_Copy->setCheckable(true);
        A_Transfer->setCheckable(true);
        // Shown again by the constructor in a normal opening alone; a window opened for viewing or
        // on an empty set keeps it hidden.
        A_Transfer->setVisible(false);
        A_NewSanad = MenuSanad->addAction(QStringLiteral("(Ctrl+N) ايجاد سند حسابداري جديد"), this,
                                          &TFSanad::NewVoucherWithNumber);
        A_Import = MenuSanad->addAction(QStringLiteral("ورود اطلاعات از اکسل"), this, &TFSanad::ImportFromExcel);
        // ImportFromExcel creates this form by name, so the entry is greyed out when nothing is
        // registered under it.
        A_Import->setEnabled(IsFormRegistered(QStringLiteral("TFImportExcel")));
    };
    buildMenuParts(QString(), shown, own);
}

void TFSanad::applyReadOnly()
{
    if (!readOnly_)
        return;
    // Hiding the commands is not the whole guard. Their slots test readOnly_ again, because
    // Ctrl+N, for one, reaches NewVoucherWithNumber without going through the menu.
    KeyBar->setEnabled(false);
    for (QAction* a : {A_NewSanad, A_Merge, A_Copy, A_Transfer, A_Describe})
        a->setVisible(false);
    Pnl_New->setEnabled(false);
    B_ChangeDate->setEnabled(false);
    B_Save->setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// Rights and states

bool TFSanad::UserMayChange() { return kFirstVoucherSet.userMayChange(); }

// enterChoosing disables the key bar, so this test also blocks adding, changing, Print and the
// panel toggle while articles are being ticked. LeaveChoosing enables it again unless the window
// is read-only.
bool TFSanad::keyBarOn() const { return KeyBar->isEnabled() && !readOnly_; }

// Fixed marks a final voucher. With explain false the answer comes without a message, for callers
// that just need to know.
bool TFSanad::voucherOpen(bool explain)
{
    if (!Fixed)
        return true;
    if (explain)
        ShowMsg(kMsgVoucherFinal);
    return false;
}

bool TFSanad::mayChangeArticles(bool explain)
{
    if (UserMayChange())
        return true;
    if (explain)
        ShowMsg(kMsgNoChangeRight);
    return false;
}

// Says nothing when the key bar is off or no voucher is loaded, but explains a final voucher or a
// missing right. The && stops at the first refusal, so the user gets one of those two reasons and
// not both.
bool TFSanad::mayAddArticle()
{
    if (!keyBarOn() || !H_A_Num)
        return false;
    return voucherOpen(true) && mayChangeArticles(true);
}

bool TFSanad::mayChangeArticle(bool deleting)
{
    // The test for an open, non-empty article set has to come before lineEditable, which reads
    // fields of the current row.
    if (!keyBarOn() || !H_A_Num || !MsArticles.Active() || MsArticles.IsEmpty())
        return false;
    if (Fixed) {
        ShowMsg(kMsgVoucherFinal);
        ShowMsg(kMsgFixedNoEdit);
        return false;
    }
    // An automatic or protected article is refused here for deletion alone; an edit passes this
    // test, since its texts may still be changed.
    if (deleting && !lineEditable()) {
        ShowMsg(kMsgAutoArticle);
        return false;
    }
    if (!UserMayChange()) {
        ShowMsg(kMsgNoChangeRight);
        ShowMsg(kMsgNoEditForYou);
        return false;
    }
    return true;
}

bool TFSanad::stillOpen(bool) { return voucherOpen(true); }

// An automatic or protected article: its texts only, and no delete.
bool TFSanad::lineEditable()
{
    // One flag is enough to refuse: Auto_Create true with Edit_FLag false already gives false.
    return !MsArticles.FieldByName(u"Auto_Create").AsBoolean() && !MsArticles.FieldByName(u"Edit_FLag").AsBoolean();
}

bool TFSanad::mayChangeDate()
{
    if (UserAccess.FGM_ChangeDateSanad)
        return true;
    ShowRefusal(TRefusal::Screen);
    return false;
}

bool TFSanad::emptyForFinalising()
{
    // An empty grid proves an empty voucher just when no filter is on. A voucher of five manual
    // articles shows no rows under the automatic filter and yet is not empty.
    return MsArticles.Active() && MsArticles.IsEmpty() && filter_ == TArticleFilter::All;
}

// With no voucher, or a balanced one, the window closes without a question. An unbalanced one, say
// debit 500 against credit 300, asks first; the || order keeps the question from appearing in the
// other cases.
bool TFSanad::mayClose() { return !H_A_Num || CheckBox1 || AskYesNo(kAskCloseUnbalanced); }

// ---------------------------------------------------------------------------------------
// Loading

void TFSanad::New_heads()
{
    newVoucher();
    B_Find->hide();
}

void TFSanad::FindVoucher()
{
    const std::optional<TSanadChoice> v = FindSanad(this, {.page = QStringLiteral("find_kol_sanad"), .under = B_Find});
    if (!v || v->M_Num == 0)
        return;
    // The chosen number goes into the box and Enter is played on it, so a found voucher is loaded
    // by the same path as a typed one.
    SEdit1->setText(QString::number(v->M_Num));
    SEdit1KeyDown(Qt::Key_Return);
}

void TFSanad::showStates(bool balanced, bool fixed)
{
    // The states are kept as flags besides being shown: mayClose and Merge read CheckBox1 later,
    // so a change of balance has to come through here to reach them.
    CheckBox1 = balanced;
    CheckBox2 = fixed;
    L_BalanceState->setText(CheckBox1 ? QStringLiteral("تراز") : QStringLiteral("غير تراز"));
    L_BalanceState->setStyleSheet(CheckBox1 ? QStringLiteral("color: green") : QStringLiteral("color: maroon"));
    L_FixState->setText(CheckBox2 ? QStringLiteral("قطعي") : QStringLiteral("غير قطعي"));
    L_FixState->setStyleSheet(CheckBox2 ? QStringLiteral("color: navy") : QStringLiteral("color: gray"));
}

void TFSanad::showNote(const QString& note) { E_SanadNote->setText(note); }

// The left joins keep an article whose account or link row is missing, with nulls in those
// columns. "Selected" is a constant false: it gives the copy in MTArticles a column to hold the
// ticks and is not stored in the table.
QString TFSanad::linesSql() const { return QString::fromUtf8(kArticlesSql); }

void TFSanad::bindLines()
{
    // Three values for one parameter: null lets every article through, true keeps the automatic
    // ones, false the manual ones. The query must therefore test for null first, because a
    // comparison with null selects nothing.
    MsArticles.ParamByName(u"Auto").SetValue(filter_ == TArticleFilter::All ? QVariant()
                                             : QVariant(filter_ == TArticleFilter::Automatic));
}

// Adjusts what depends on the rows just read: the totals under a filter, and the tickable copy in
// a choosing mode. Both can apply to the same opening.
void TFSanad::linesOpened()
{
    // A filter's totals are those of the lines it shows.
    if (filter_ != TArticleFilter::All) {
        Currency bed, bes;
        // The summing loop moves the current record, so the row is remembered and restored; a
        // value of 0 means there was no row to return to.
        const int row = MsArticles.RecNo();
        for (MsArticles.First(); !MsArticles.Eof(); MsArticles.Next()) {
            bed += MsArticles.FieldByName(u"BEDEH").AsCurrency();
            bes += MsArticles.FieldByName(u"BESTAN").AsCurrency();
        }
        if (row > 0)
            MsArticles.SetRecNo(row);
        // Two visible automatic articles with debits of 300 and 200 give a debit total of 500
        // here, whatever the hidden manual ones hold.
        ShowVoucherBalance({L_TBed, L_TBes, L_MandeCaption, L_Mande, L_Taraz}, bed, bes);
    }
    // While articles are chosen the grid shows the copy: the voucher's articles afresh,
    // none ticked.
    if (choosing_ != TChoosing::None) {
        const int row = MsArticles.RecNo();
        MTArticles.CopyFrom(MsArticles);
        // The focused row is carried over to the copy by its position, which works because both
        // sets hold the same rows in the same order; the range check covers an empty set.
        if (row > 0 && row <= MTArticles.RecordCount())
            MTArticles.SetRecNo(row);
    }
}

// ---------------------------------------------------------------------------------------
// Articles

void TFSanad::clearPanel()
{
    E_AccCode->clear();
    // Clearing the code box from code does not fire textEdited, so the name has to be cleared by
    // hand. Left standing, it would pass for the confirmation of the next code.
    L_AccName->clear();
    E_Bed->SetValue(Currency());
    E_Bes->SetValue(Currency());
    E_Note->clear();
    E_Comment->clear();
    E_AccCode->setFocus();
}

// Checks the right and state, then account, amounts, note and account limit, and returns at the
// first refusal. The article is written after all have passed, and the panel is emptied only after
// the write has succeeded.
void TFSanad::NewArticleFromPanel()
{
    if (!panelAsked() || !voucherOpen(true) || !mayChangeArticles(true))
        return;
    const QString code = E_AccCode->text().trimmed();
    // The accounts and their totals as they are now: a leaf the user may see.
    std::optional<TPostableAccount> acc;
    // A failed lookup ends here. Without this return the empty acc would be reported below as an
    // account that is not at the last level, which is a different matter.
    if (!code.isEmpty() && !TryDatabase(kWho, QString(), [&] { acc = FindPostableAccount(code); }))
        return;
    if (!code.isEmpty() && !acc) {
        TEditDialog::Refuse(E_AccCode, kMsgLastLevelOnly);
        return;
    }
    if (code.isEmpty()) {
        TEditDialog::Refuse(E_AccCode, kMsgCodeRequired);
        return;
    }
    // The code exists, but its name was wiped by typing or never fetched; the user has to confirm
    // it with Enter or the picker before it is accepted.
    if (L_AccName->text().trimmed().isEmpty()) {
        TEditDialog::Refuse(E_AccCode, kMsgCodeWrong);
        return;
    }
    const Currency bed = E_Bed->Value(), bes = E_Bes->Value();
    // Just the negative box is set to zero: with debit -200 and credit 50, the 50 stays. Nothing
    // is saved, so the user sees the corrected panel and must save again.
    if (bed < Currency() || bes < Currency()) {
        ShowMsg(kMsgNegativeAmount);
        for (ui::CurrencyEdit* box : {E_Bed, E_Bes})
            if (box->Value() < Currency())
                box->SetValue(Currency());
        return;
    }
    // An article has one side. With both filled there is no telling which was meant, so both are
    // emptied.
    if (bed != Currency() && bes != Currency()) {
        ShowMsg(kMsgOneSideOnly);
        E_Bed->SetValue(Currency());
        E_Bes->SetValue(Currency());
        return;
    }
    if (bed == Currency() && bes == Currency()) {
        TEditDialog::Refuse(E_Bed, kMsgAmountRequired);
        return;
    }
    if (E_Note->text().trimmed().isEmpty()) {
        TEditDialog::Refuse(E_Note, kMsgNoteRequired);
        return;
    }
    // One amount is above zero and the other is zero by now. Debit 500 with credit 0 gives side 0
    // and amount 500; debit 0 with credit 750 gives side 1 and amount 750.
    const int side = bed > Currency() ? 0 : 1;
    const Currency amount = side == 0 ? bed : bes;
    // acc can be dereferenced here because an empty code and an account that was not found have
    // both returned above.
    if (const QString limit = LimitRefusal(*acc, side, amount); !limit.isEmpty()) {
        ShowMsg(limit);
        return;
    }
    // When the insert fails the panel keeps its contents, so the user can try again without
    // retyping.
    if (!insertArticle(articleRecord(code, side, amount, E_Comment->text(), QVariant(), E_Note->text()), E_Note->text(),
                       amount))
        return;
    ShowMsg(kMsgArticleSaved);
    clearPanel();
}

// Decides what confirming the code box means: with a name already shown it moves on to the note, a
// full-length code is looked up directly, and anything else opens the account picker.
void TFSanad::PanelCodeEnter()
{
    if (!L_AccName->text().isEmpty()) {
        E_Note->setFocus();
        E_Note->selectAll();
        return;
    }
    const QString code = E_AccCode->text().trimmed();
    // A shorter code cannot name a last-level account, so the lookup is spared and the text
    // becomes the picker's starting point.
    if (code.size() == AccLevelLength(4)) {
        QString name;
        TryDatabase(kWho, QString(), [&] { name = AccountName(code); });
        // An unknown code and a failed lookup both leave the name empty and fall through to the
        // picker.
        if (!name.isEmpty()) {
            L_AccName->setText(name);
            // Offers the last note again, selected, so that Enter keeps it and typing replaces it.
            E_Note->setText(Last_Note);
            E_Note->setFocus();
            E_Note->selectAll();
            return;
        }
    }
    PickPanelAccount(code);
}

void TFSanad::PickPanelAccount(const QString& typed)
{
    const auto pick = PickAccount(this, typed, false, E_AccCode);
    // Leaving the picker without a choice empties code and name together, so that no
    // half-confirmed account stays in the panel.
    if (!pick) {
        E_AccCode->clear();
        L_AccName->clear();
        E_AccCode->setFocus();
        return;
    }
    E_AccCode->setText(pick->code);
    L_AccName->setText(pick->name);
    E_Comment->setText(pick->note);
    // Amounts typed for the previous account must not slip into an article of the new one.
    E_Bed->SetValue(Currency());
    E_Bes->SetValue(Currency());
    E_Note->setFocus();
}

// ---------------------------------------------------------------------------------------
// The voucher

void TFSanad::writeHeader(const TOperation& op, TRecord rec)
{
    // The loaded voucher (H_A_Num), whatever the number box holds now.
    rec.Set(QStringLiteral("A_Num"), H_A_Num);
    RunOperation(op, rec, kWho);
    // The heads are read again before the header is loaded, so that the load works from what the
    // operation has just changed. The other methods that write keep the same order.
    refreshHeads();
    loadHeader(H_M_Num);
}

void TFSanad::Describe()
{
    if (!H_A_Num || readOnly_)
        return;
    if (!voucherOpen(true))
        return;
    const auto& ask = VoucherPagesPeer().describe;
    // The dialog is a hook set elsewhere; while none is set the command does nothing.
    if (!ask)
        return;
    TVoucherNote shown;
    // If the voucher is not among the loaded heads, the dialog opens with both texts empty.
    if (FDM1->THeads.Locate(u"A_Num", H_A_Num))
        shown = {FDM1->THeads.FieldByName(u"Note").AsString(), FDM1->THeads.FieldByName(u"AccuntManName").AsString()};
    const std::optional<TVoucherNote> given = ask(this, shown);
    if (!given)
        return;
    writeHeader(kSetVoucherNote,
                TRecord{{QStringLiteral("Note"), given->note}, {QStringLiteral("AccuntManName"), given->accountant}});
}

void TFSanad::NewVoucherWithNumber()
{
    if (readOnly_)
        return;
    if (UserAccess.FSanad == TAccessForms::NoAccess || !UserAccess.FR_Create_Sanad) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    const auto& ask = VoucherPagesPeer().newNumber;
    // A missing hook and a cancelled dialog both end as nullopt, so one test covers them.
    const std::optional<int> given = ask ? ask(this) : std::nullopt;
    if (!given)
        return;
    const int number = *given;
    // The main window's routine: the same call, codes and notice; the window's own entry.
    if (!NewVoucherHead(number, QDate(), QStringLiteral("ایجاد سند حسابداری")))
        return;
    // The heads must be refreshed before LoadVoucher, as the list was read before this voucher
    // existed.
    refreshHeads();
    SEdit1->setText(QString::number(number));
    LoadVoucher(number);
}

void TFSanad::ImportFromExcel()
{
    if (readOnly_ || !H_A_Num)
        return;
    // The unique_ptr owns the form although it also has this window as parent. It is deleted on
    // return, and Qt then takes it off the parent's list, so it is not deleted twice. An
    // unregistered name or a form that is no dialog ends at the cast.
    std::unique_ptr<QWidget> w(CreateRegisteredForm(QStringLiteral("TFImportExcel"), this));
    auto* dlg = qobject_cast<QDialog*>(w.get());
    if (!dlg)
        return;
    ApplyScreenStep(dlg, TScreenStep{.kind = TScreenStep::Page, .target = QStringLiteral("Tb_Sanad")});
    // The form is known here by its registered name alone, so values pass as Qt properties: the
    // voucher's key goes in, and ErrorCount comes back.
    dlg->setProperty("H_A_Num", H_A_Num);
    if (ui::ExecModal(*dlg) != mrOk)
        return;
    // A property that was never set reads as 0 and so counts as success. With a count of 3 the
    // message says that three records were not saved.
    const int errors = dlg->property("ErrorCount").toInt();
    // Runs even when some records failed, since the others may have been added and the window has
    // to show them.
    afterInsert(Last_Note, Last_price);
    ShowMsg(errors < 1 ? kMsgImportDone
                       : QStringLiteral("فراخوانی اطلاعات به اتمام رسید .  \rتعداد ") + QString::number(errors)
                             + QStringLiteral(" رکورد ،بدلیل وجود خطا ثبت نشد."));
}

// ---------------------------------------------------------------------------------------
// Searching, filters, printing, exporting

void TFSanad::SetFilter(TArticleFilter f)
{
    // Set before openArticles, because bindLines derives :Auto from it.
    filter_ = f;
    A_All->setChecked(f == TArticleFilter::All);
    A_Auto->setChecked(f == TArticleFilter::Automatic);
    A_Manual->setChecked(f == TArticleFilter::Manual);
    openArticles();
    // Going back to all articles reloads the header, since the footer may still hold the sums
    // linesOpened wrote for a filter. Under a filter those sums are to stay.
    if (f == TArticleFilter::All && H_M_Num)
        loadHeader(H_M_Num);
}

void TFSanad::Print()
{
    if (!keyBarOn())
        return;
    printVoucher();
}

void TFSanad::PrintFromMenu()
{
    // In branch mode the menu prints though the key bar is off.
    if (!keyBarOn() && !Installation().BranchMode)
        return;
    printVoucher();
}

void TFSanad::TogglePanel()
{
    // Refuses without a message, unlike mayAddArticle. A final voucher, a missing right or a
    // disabled key bar leaves the panel as it is, even if it is open.
    if (Fixed || !UserMayChange() || !keyBarOn())
        return;
    panelShown_ = !panelShown_;
    Pnl_New->setVisible(panelShown_);
    if (panelShown_)
        E_AccCode->setFocus();
    else
        DBGrid1->setFocus();
}

// ---------------------------------------------------------------------------------------
// Merging, and the choosing modes: copying and transferring ticked articles

int TFSanad::articleCount()
{
    // Counts in the database and not in the grid, whose rows may be filtered. If the query fails
    // the count stays 0, and refuseFinalOrEmpty then refuses as for an empty voucher.
    int n = 0;
    TryDatabase(kWho, QString(), [&] {
        n = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE Num = %1").arg(H_A_Num)).toInt();
    });
    return n;
}

std::optional<TFSanad::TDestination> TFSanad::chooseDestination(int sanadKind, const QString& caption)
{
    const auto& ask = VoucherPagesPeer().destination;
    const std::optional<TVoucherDestination> given = ask ? ask(this, sanadKind, caption) : std::nullopt;
    if (!given)
        return std::nullopt;
    // fresh says that the destination may have to be created; Merge, CopyArticles and
    // TransferArticles pass it on as BuildDestIfNotExists.
    const bool fresh = given->fresh;
    const int number = given->number;
    // Within the first set the destination is another voucher than the loaded one.
    if (sanadKind == 1 && number == H_M_Num) {
        ShowMsg(kMsgSameVoucher);
        return std::nullopt;
    }
    // The reference text reads source to destination: voucher 120 into 45 gives "120->45".
    return TDestination{number, fresh, QString::number(H_M_Num) + QStringLiteral("->") + QString::number(number)};
}

bool TFSanad::refuseFinalOrEmpty()
{
    if (Fixed) {
        ShowMsg(kMsgAlreadyFixed);
        return true;
    }
    if (articleCount() == 0) {
        ShowMsg(kMsgEmptyVoucher);
        return true;
    }
    return false;
}

void TFSanad::Merge()
{
    if (!H_M_Num || readOnly_ || !mayChangeArticles(true))
        return;
    // Reads the voucher's state afresh before judging it, as another user may have changed or
    // finalised it since it was loaded. CheckBox1 and Fixed are tested after that for this reason.
    refreshHeads();
    loadHeader(H_M_Num);
    if (!CheckBox1) {
        ShowMsg(kMsgNotBalanced);
        return;
    }
    if (refuseFinalOrEmpty())
        return;
    const std::optional<TDestination> dest = chooseDestination(1, kMergeCaption);
    if (!dest)
        return;
    const TRecord rec{{QStringLiteral("SurcNum"), H_M_Num},
                      {QStringLiteral("DestNum"), dest->number},
                      {QStringLiteral("BuildDestIfNotExists"), dest->fresh},
                      {QStringLiteral("Ref"), dest->ref}};
    if (!RunOperation(kMergeVoucher, rec, kWho).Ok())
        return;
    refreshHeads();
    // The merged articles are in the destination now, so the window moves there.
    LoadVoucher(dest->number);
}

void TFSanad::ToggleCopyMode()
{
    if (choosing_ == TChoosing::Copy) {
        LeaveChoosing();
        return;
    }
    // Qt has already ticked the action by the time this runs. The tick is taken back first, so
    // each refusal below leaves it off, and enterChoosing sets it again on success.
    A_Copy->setChecked(false);
    if (!H_A_Num || readOnly_ || !mayChangeArticles(true))
        return;
    refreshHeads();
    loadHeader(H_M_Num);
    if (refuseFinalOrEmpty())
        return;
    enterChoosing(TChoosing::Copy);
}

void TFSanad::ToggleTransferMode()
{
    if (choosing_ == TChoosing::Transfer) {
        LeaveChoosing();
        return;
    }
    A_Transfer->setChecked(false);
    if (!H_A_Num || readOnly_)
        return;
    // The lines are written into the second set: its change right.
    if (UserAccess.FSanad2 != TAccessForms::FullAccess) {
        ShowMsg(kMsgNoChangeRight);
        return;
    }
    // Unlike copying, this does not refuse a final voucher; the rows are written to the second
    // set.
    enterChoosing(TChoosing::Transfer);
}

void TFSanad::enterChoosing(TChoosing mode)
{
    // Switching from one mode to the other leaves the first properly. This gives the NOTE column
    // its full width back before it is measured below; otherwise the narrowed width would be
    // remembered as the normal one.
    if (choosing_ != TChoosing::None)
        LeaveChoosing();
    choosing_ = mode;
    A_Copy->setChecked(mode == TChoosing::Copy);
    A_Transfer->setChecked(mode == TChoosing::Transfer);
    MTArticles.CopyFrom(MsArticles);
    const int row = MsArticles.Active() ? MsArticles.RecNo() : 0;
    // From here the grid edits the copy, so ticking an article changes nothing in MsArticles or in
    // the database.
    DBGrid1->SetDataSet(&MTArticles);
    if (row > 0 && row <= MTArticles.RecordCount())
        MTArticles.SetRecNo(row);
    DBGrid1->SetColumnReadOnly(QStringLiteral("Selected"), false);
    DBGrid1->SetColumnVisible(QStringLiteral("Selected"), true);
    // The tick column takes its room from the description, so that the columns still fit.
    noteWidth_ = DBGrid1->ColumnWidth(QStringLiteral("NOTE"));
    DBGrid1->FitByNarrowing(QStringLiteral("NOTE"), 80);
    DBGrid1->SetEditable(true);
    // Disabling the bar also makes keyBarOn false, which stops the article commands that test it
    // while ticks are pending.
    KeyBar->setEnabled(false);
    Pnl_New->setEnabled(false);
    Pc_Buttons->setCurrentWidget(mode == TChoosing::Copy ? Tb_Copy : Tb_Enteghal);
    DBGrid1->setFocus();
}

void TFSanad::LeaveChoosing()
{
    if (choosing_ == TChoosing::None)
        return;
    // Reset first, so that a reopening of the articles from here on no longer refills the copy in
    // linesOpened.
    choosing_ = TChoosing::None;
    A_Copy->setChecked(false);
    A_Transfer->setChecked(false);
    DBGrid1->SetEditable(false);
    DBGrid1->SetColumnVisible(QStringLiteral("Selected"), false);
    DBGrid1->SetColumnReadOnly(QStringLiteral("Selected"), true);
    if (noteWidth_ > 0)
        DBGrid1->SetColumnWidth(QStringLiteral("NOTE"), noteWidth_);
    // The grid goes back to the live articles before the copy is closed, so it is not left showing
    // a closed set.
    DBGrid1->SetDataSet(&MsArticles);
    MTArticles.Close();
    KeyBar->setEnabled(!readOnly_);
    Pnl_New->setEnabled(!readOnly_);
    Pc_Buttons->setCurrentWidget(Tb_Ghate);
    // The focused row is now that of MsArticles and may be another than in the copy, so the path
    // is drawn again.
    showPath();
}

// Collects the IDs of the ticked rows in the copy, in grid order. Outside a choosing mode, or with
// nothing ticked, the list is empty, and the caller decides what that means.
QList<qint64> TFSanad::TickedArticles()
{
    QList<qint64> ids;
    if (choosing_ == TChoosing::None || !MTArticles.Active())
        return ids;
    // A tick still in its cell editor is taken too.
    DBGrid1->setFocus();
    MTArticles.CheckBrowseMode();
    const int at = MTArticles.RecNo();
    // Controls are off during the loop so that the grid does not follow it from row to row; the
    // old row is restored before they are switched on again.
    MTArticles.DisableControls();
    for (MTArticles.First(); !MTArticles.Eof(); MTArticles.Next())
        if (MTArticles.FieldByName(u"Selected").AsBoolean())
            ids.append(MTArticles.FieldByName(u"ID").AsLargeInt());
    if (at > 0)
        MTArticles.SetRecNo(at);
    MTArticles.EnableControls();
    return ids;
}

void TFSanad::CopyArticles()
{
    if (choosing_ != TChoosing::Copy || !H_M_Num)
        return;
    const std::optional<TDestination> dest = chooseDestination(1, kMsgCopySanadCaption);
    if (!dest)
        return;
    const TRecord rec{{QStringLiteral("SurcNum"), H_M_Num},
                      {QStringLiteral("DestNum"), dest->number},
                      {QStringLiteral("BuildDestIfNotExists"), dest->fresh ? 1 : 0},
                      {QStringLiteral("AutoCreateData"), QVariant()},
                      {QStringLiteral("SanadAllDate"), 0},
                      {QStringLiteral("ArticleIds"), db::ArrayText(TickedArticles())},
                      {QStringLiteral("Ref"), dest->ref}};
    if (!RunOperation(CopyArticlesOperation(), rec, kWho).Ok())
        return;
    // Leaving the mode comes before the load, so the destination opens in the live grid and not as
    // another copy to tick. On failure the method has returned above, and mode and ticks remain.
    LeaveChoosing();
    refreshHeads();
    LoadVoucher(dest->number);
}

void TFSanad::TransferArticles()
{
    if (choosing_ != TChoosing::Transfer || !H_M_Num)
        return;
    // Kind 2 is the second set, so a number equal to the loaded voucher's is accepted.
    const std::optional<TDestination> dest = chooseDestination(2, kTransferCaption);
    if (!dest)
        return;
    // Nothing ticked: refused before anything is written, the voucher included.
    const QList<qint64> ids = TickedArticles();
    if (ids.isEmpty()) {
        ShowMsg(kMsgNothingToTransfer);
        return;
    }
    // The second-set voucher and all its lines in one call, so that a failure leaves none.
    const TRecord rec{{QStringLiteral("SurcNum"), H_M_Num},
                      {QStringLiteral("ArticleIds"), db::ArrayText(ids)},
                      {QStringLiteral("DestNum"), dest->number},
                      {QStringLiteral("BuildDestIfNotExists"), dest->fresh}};
    if (!RunOperation(kTransferToSanad2, rec, kWho).Ok())
        return;
    // The loaded voucher stays on screen, since the destination belongs to the other set, which
    // this window does not show.
    ShowMsg(kMsgTransferDone);
    LeaveChoosing();
}

// ---------------------------------------------------------------------------------------
// Keys

void TFSanad::otherEvent(QObject* o, QEvent* e)
{
    // The article's source document: a double click on an article, outside branch mode.
    if (e->type() == QEvent::MouseButtonDblClick && o == DBGrid1->viewport()) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The viewport also gets double clicks below the last row; an invalid index filters those
        // out.
        if (!Installation().BranchMode && DBGrid1->indexAt(m->position().toPoint()).isValid())
            show_Details(m->modifiers());
    } else if (e->type() == QEvent::FocusIn && o == E_Note) {
        // Queued, because a mouse click that brings the focus is handled after this event and
        // would place the cursor, undoing a selection made right now.
        QMetaObject::invokeMethod(E_Note, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
}

// Handles the keys of the panel's boxes and the grid's keypad plus. True means the key is used up;
// false lets it go on, to the box's own editing or to windowKey.
bool TFSanad::panelKey(QObject* o, QKeyEvent* k)
{
    const int key = k->key();
    if (o == E_AccCode) {
        const QString t = k->text();
        // The keypad plus confirms like Enter, so a code can be entered without leaving the
        // keypad. This test has to stand before the next one, which takes any other plus as a call
        // for the picker. In an empty box the key is swallowed.
        if (IsEnterKey(k) || (key == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))) {
            if (!E_AccCode->text().trimmed().isEmpty())
                PanelCodeEnter();
            return true;
        }
        if (key == Qt::Key_Plus) {
            PickPanelAccount(E_AccCode->text().trimmed());
            return true;
        }
        // Codes are not typed with letters, so a single letter is taken as the start of a name and
        // opens the picker with it; digits fall through and are typed.
        if (t.size() == 1 && t[0].isLetter() && !IsCtrlKey(k)) {
            PickPanelAccount(t);
            return true;
        }
        // Delete empties the texts of the whole entry, not just the character at the cursor; the
        // amounts stay.
        if (key == Qt::Key_Delete) {
            E_AccCode->clear();
            L_AccName->clear();
            E_Note->clear();
            E_Comment->clear();
            return true;
        }
        if (key == Qt::Key_Up && E_AccCode->text().isEmpty()) {
            TryDatabase(kWho, QString(), [&] {
                // Closed before the new SQL is set. It also means that a query that fails leaves
                // MsLook inactive, so the test below does not pick up the row of an earlier look.
                MsLook.Close();
                MsLook.SetSQL(QStringLiteral(
                    "SELECT s.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, s.NOTE, s.Comment FROM dbo.Sanad s "
                    "JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code WHERE s.Num = :Num AND s.Act_Code IS NULL "
                    "ORDER BY s.ID DESC LIMIT 1"));
                BindParams(MsLook, {{"Num", qint64(H_A_Num)}});
                MsLook.Open();
            });
            if (MsLook.Active() && !MsLook.IsEmpty()) {
                // Repeats the voucher's latest article that has no Act_Code, that is, one not tied
                // to an operation. Its amounts are not taken over.
                E_AccCode->setText(MsLook.FieldByName(u"Acc_Code").AsString().trimmed());
                L_AccName->setText(MsLook.FieldByName(u"Acc_Name").AsString());
                E_Note->setText(MsLook.FieldByName(u"NOTE").AsString());
                E_Comment->setText(MsLook.FieldByName(u"Comment").AsString());
                E_Note->setFocus();
            }
            return true;
        }
    } else if (o == E_Note) {
        if (IsEnterKey(k)) {
            E_Bed->setFocus();
            return true;
        }
        // Up fetches the note alone here, and only once an account is confirmed; with no such
        // article, or an empty note, the box keeps its text.
        if (key == Qt::Key_Up && !L_AccName->text().isEmpty()) {
            TryDatabase(kWho, QString(), [&] {
                const QVariant v = FDM1->MSConnection1.ExecScalar(
                    QStringLiteral("SELECT NOTE FROM dbo.Sanad WHERE Num = %1 AND Act_Code IS NULL ORDER BY ID DESC LIMIT 1")
                        .arg(H_A_Num));
                if (!v.isNull())
                    E_Note->setText(v.toString());
            });
            return true;
        }
    } else if (o == E_Bed && IsEnterKey(k)) {
        E_Bes->setFocus();
        return true;
    } else if (o == E_Bes && IsEnterKey(k)) {
        NewArticleFromPanel();
        return true;
    } else if (o == DBGrid1 && key == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
        show_Details(k->modifiers());
        return true;
    }
    return false;
}

// The window's keys, wherever the focus is (the boxes' own keys came first): the first
// set's own, then those both windows have.
bool TFSanad::windowKey(QObject* o, QKeyEvent* k)
{
    // While articles are chosen Esc is the page's "بازگشت  Esc", and finalising,
    // unfinalising and refreshing, which belong to the page "Tb_Ghate", do nothing.
    if (choosing_ != TChoosing::None) {
        const int key = k->key();
        const auto mods = k->modifiers();
        if (key == Qt::Key_Escape) {
            LeaveChoosing();
            return true;
        }
        // False leaves Shift+S unhandled by this window, so that a capital S is not caught as a
        // command.
        if (key == Qt::Key_S && (mods & Qt::ShiftModifier) && !(mods & Qt::ControlModifier))
            return false;
        // True without any action uses the key up; letting it through would pass it to
        // TVoucherWindow::windowKey below.
        if ((key == Qt::Key_S && IsCtrlKey(k) && !(mods & Qt::ShiftModifier)) || (key == Qt::Key_F5 && IsPlainKey(k)))
            return true;
    }
    if (IsCtrlKey(k) && !(k->modifiers() & Qt::ShiftModifier)) {
        switch (k->key()) {
        case Qt::Key_1: TogglePanel(); return true;
        case Qt::Key_N: NewVoucherWithNumber(); return true;
        case Qt::Key_Space:
            // The shortcut follows the button's enabled state, as a click on it would.
            if (B_Find->isEnabled())
                FindVoucher();
            return true;
        default: break;
        }
    }
    return TVoucherWindow::windowKey(o, k);
}

void TFSanad::show_Details(Qt::KeyboardModifiers shift)
{
    // In a choosing mode the grid shows MTArticles, whose current row can differ from that of
    // MsArticles. Taking the grid's own set makes sure the article opened is the one the user
    // points at.
    db::DataSet* articles = DBGrid1->DataSet() ? DBGrid1->DataSet() : &MsArticles;
    if (TScreenOpener* opener = ScreenOpener())
        ShowArticleSource(*opener, View_Cell(*articles), shift, this);
}

// ---------------------------------------------------------------------------------------

void ShowSanad(int mNum)
{
    // The user's right is worked out here and handed over, so ShowVoucherIn can stay the same for
    // windows with other rights.
    ShowVoucherIn<TFSanad>(UserAccess.FSanad != TAccessForms::NoAccess, QStringLiteral("TFSanad"), QStringLiteral("FSanad"),
                           mNum);
}

void RegisterVoucherScreens()
{
    // The main window's EditSanad: the window on the last voucher, shown.
    RegisterVoucherWindow<TFSanad>(QStringLiteral("TFSanad"), QStringLiteral("EditSanad"));
}

/*
 * Shows and edits one voucher of the second set at a time, with its header, its lines in a grid
 * and a side panel for typing a line. Loading runs through LoadVoucher, which reopens the shared
 * header table FDM1->THeads2, finds the number, fills the header and then reads the lines into
 * MsArticles. H_M_Num is the number the user sees and H_A_Num the key the lines hang on; zero in
 * either means that no voucher is loaded. Line changes ask stillOpen for the current final state
 * just before they write, then reload lines and header, because the totals shown come from the
 * header row. Much of the window's behaviour is delegated to shared voucher helpers that take this
 * object as an argument.
 */
#include "ledger/USanadGrade2.h"

#include "core/UTextUtils.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UScreenOpener.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UNVoucher.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherParts.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/Table.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FSanadGrade2");

// The lines of one voucher (:Num, its A_Num); the order is added after.
const char* const kLinesSql = R"(
SELECT s.ID, s.Num, s.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, s.BEDEH, s.BESTAN, s.NOTE, s.Comment, s.Edit_FLag,
       s.ExpenseCenter, s.Type, s.tarikh
FROM dbo.Sanad2 s
LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code
WHERE s.Num = :Num
)";

} // namespace

// ---------------------------------------------------------------------------------------
// Building

TFSanadGrade2::TFSanadGrade2(QWidget* owner, const TVoucherOpen& open) : TQxForm(owner)
{
    // Set before buildMiddle runs, because that passes objectName() to SetUpVoucherGrid.
    setObjectName(QStringLiteral("FSanadGrade2"));
    setWindowTitle(QStringLiteral("ثبت و صدور اسناد جايگزين"));
    setLayoutDirection(Qt::RightToLeft);
    // The connection may be null, so the window can be built without the data module; refreshHeads
    // then returns false and nothing is loaded.
    MsArticles.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsList.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    // The list that Step moves through, in ascending voucher number. Header rows whose A_Num is -1
    // are left out, so stepping does not land on them.
    MsList.SetSQL(QStringLiteral("SELECT A_Num, M_Num FROM dbo.HeadS2 WHERE A_Num <> -1 ORDER BY M_Num"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);
    buildTop(root);
    buildMiddle(root);
    buildFooter(root);
    buildMenu();
    // Must follow the four build calls: findChildren sees just the widgets that exist now, and a
    // box created later would not send its keys through eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(1000, 640);

    // Worked out once, when the window is built. The methods that write test readOnly_ themselves
    // as well, since disabling a button does not stop a method that is called from a key.
    readOnly_ = !YearTakesChanges(TYearWork::Vouchers) || Installation().BranchMode;
    if (readOnly_) {
        // Disabling the page Tb_New disables everything on it, so the whole line panel goes off
        // with one entry. K_Print is not in the list and stays usable.
        for (QWidget* w : std::initializer_list<QWidget*>{K_New, K_Repeat, K_Delete, K_Edit, Tb_New, B_ChangeDate, B_Fix})
            w->setEnabled(false);
    }
    refreshHeads();
    // Active() is tested first so that a table that failed to open is not taken for an empty one.
    // With no header row at all, a user who may change vouchers gets a first voucher made here.
    // When vouchers exist and the window is opened for viewing, SEdit1 is left blank, because the
    // caller supplies the number.
    if (FDM1 && FDM1->THeads2.Active() && FDM1->THeads2.IsEmpty()) {
        if (!readOnly_ && UserMayChange())
            newVoucher();
        // A last number of 0 means there is no voucher, and the box then stays empty instead of
        // showing 0.
        if (const int last = lastVoucherNumber())
            SEdit1->setText(QString::number(last));
    } else if (!open.view) {
        if (const int last = lastVoucherNumber())
            SEdit1->setText(QString::number(last));
    }
}

TFSanadGrade2::~TFSanadGrade2() = default;

void TFSanadGrade2::LoadVoucherNumber(int number) { VoucherLoadNumber(*this, number); }

void TFSanadGrade2::ViewVoucherNumber(int number) { VoucherViewNumber(*this, number); }

void TFSanadGrade2::buildTop(QVBoxLayout* root)
{
    auto* top = new QHBoxLayout;
    auto* strip = new QVBoxLayout;
    B_Back = VoucherButton(this, "B_Back", QStringLiteral("بازگشت  Esc"));
    B_Refresh = VoucherButton(this, "B_Refresh", QStringLiteral("بروز رساني  F5"));
    B_Fix = VoucherButton(this, "B_Fix", QStringLiteral("قطعي کردن   Ctrl+S"));
    for (QPushButton* b : {B_Fix, B_Refresh, B_Back})
        strip->addWidget(b);
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    connect(B_Refresh, &QPushButton::clicked, this, &TFSanadGrade2::RefreshAll);
    connect(B_Fix, &QPushButton::clicked, this, &TFSanadGrade2::Finalise);

    const TVoucherSearchBand band = BuildVoucherSearchBand(this, QStringLiteral("جستجو در سند "), FindVlaueInRecord,
                                                           [this](bool whole) { Search(whole); });
    E_Search = band.box;
    B_F7 = band.whole;
    B_F8 = band.part;
    Rb_FromStart = band.fromStart;
    Rb_FromHere = band.fromHere;

    auto* voucher = new QGridLayout;
    E_Date = ui::Named(new QLineEdit(this), "E_Date");
    // Typing is off because the date is changed through ChangeDate. The text still matters:
    // Finalise passes it on and closeEvent checks it before the window may close.
    E_Date->setReadOnly(true);
    E_Date->setMaximumWidth(110);
    E_Date->setLayoutDirection(Qt::LeftToRight);
    B_ChangeDate = VoucherButton(this, "B_ChangeDate", QStringLiteral("تغيير تاريخ سند"));
    SEdit1 = ui::Named(new ui::DigitEdit(this, 10), "SEdit1");
    SEdit1->setMaximumWidth(110);
    SEdit1->setLayoutDirection(Qt::LeftToRight);
    B_Prev = VoucherButton(this, "B_Prev", QStringLiteral("قبلي"));
    B_Next = VoucherButton(this, "B_Next", QStringLiteral("بعدي"));
    CheckBox1 = ui::Named(new QCheckBox(QStringLiteral("وضعيت تراز"), this), "CheckBox1");
    CheckBox2 = ui::Named(new QCheckBox(QStringLiteral("وضعيت قطعي بودن"), this), "CheckBox2");
    for (QCheckBox* c : {CheckBox1, CheckBox2}) {
        // They show the state; the user does not tick them.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
    }
    voucher->addWidget(new QLabel(QStringLiteral("تاريخ سند :"), this), 0, 0);
    voucher->addWidget(E_Date, 0, 1);
    voucher->addWidget(B_ChangeDate, 0, 2);
    voucher->addWidget(CheckBox1, 0, 3);
    voucher->addWidget(new QLabel(QStringLiteral("شماره سند :"), this), 1, 0);
    voucher->addWidget(SEdit1, 1, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(B_Prev);
    steps->addWidget(B_Next);
    voucher->addLayout(steps, 1, 2);
    voucher->addWidget(CheckBox2, 1, 3);
    connect(B_ChangeDate, &QPushButton::clicked, this, &TFSanadGrade2::ChangeDate);
    connect(B_Prev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(B_Next, &QPushButton::clicked, this, [this] { Step(+1); });

    top->addLayout(strip);
    top->addLayout(band.layout, 1);
    top->addLayout(voucher, 1);
    root->addLayout(top);
}

void TFSanadGrade2::buildMiddle(QVBoxLayout* root)
{
    auto* middle = new QHBoxLayout;
    DBGrid1 = ui::Named(new grid::GridView(this), "DBGrid1");
    const auto col = [](const char* f, const char* caption, int width, bool visible = true) {
        return grid::GridColumn{QString::fromLatin1(f), QString::fromUtf8(caption), width, visible, true};
    };
    // From the right: the amounts first, as a voucher is read.
    DBGrid1->SetColumns({col("BESTAN", "بستانکار", 95), col("BEDEH", "بدهکار", 95), col("NOTE", "شرح", 175),
                         col("Acc_Name", "نام حساب", 125), col("Acc_Code", "کد حساب", 110),
                         col("tarikh", "تاريخ درج آرتيکل حسابداري", 140, false)});
    SetUpVoucherGrid(*DBGrid1, MsArticles, objectName(), QStringLiteral("Grid1"), SEdit1, [this] { SaveGridLayout(); });
    for (const char* sum : {"BEDEH", "BESTAN"})
        DBGrid1->SetColumnSummaryFormat(QString::fromLatin1(sum), kRialSumFormat);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showPath(); });

    // The side panel: the current line's account path, and the line panel.
    Pc_Side = ui::Named(new QTabWidget(this), "Pc_Side");
    Pc_Side->setMaximumWidth(250);
    Tb_Path = ui::Named(new QWidget(Pc_Side), "Tb_Path");
    auto* path = new QGridLayout(Tb_Path);
    // Each level takes two grid rows, the caption at row * 2 and the value below it. Level 3
    // therefore fills rows 6 and 7, which is why the stretch is given to row 8; a fifth level
    // would have to move it.
    const auto level = [&](int row, const char* caption, const char* name) {
        path->addWidget(new QLabel(QString::fromUtf8(caption), Tb_Path), row * 2, 0);
        auto* l = ui::Named(new QLabel(Tb_Path), name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setWordWrap(true);
        path->addWidget(l, row * 2 + 1, 0);
        return l;
    };
    L_Groh = level(0, "گروه حساب", "L_Groh");
    L_Koll = level(1, "حساب کل", "L_Koll");
    L_Moein = level(2, "حساب معين", "L_Moein");
    L_Tafzil = level(3, "حساب تفصيلي", "L_Tafzil");
    path->setRowStretch(8, 1);
    Pc_Side->addTab(Tb_Path, QStringLiteral("درختواره حساب"));

    Tb_New = ui::Named(new QWidget(Pc_Side), "Tb_New");
    auto* g = new QGridLayout(Tb_New);
    E_AccCode = ui::Named(new QLineEdit(Tb_New), "E_AccCode");
    E_AccCode->setLayoutDirection(Qt::LeftToRight);
    L_AccName = ui::Named(new QLabel(Tb_New), "L_AccName");
    L_AccName->setFrameShape(QFrame::StyledPanel);
    L_AccName->setWordWrap(true);
    B_ChangeCode = VoucherButton(Tb_New, "B_ChangeCode", QStringLiteral("تغيير کد حساب"));
    Lb_Side = ui::Named(new QListWidget(Tb_New), "Lb_Side");
    // The order of these two items is data: the row index is what SaveFromPanel passes as the side
    // and insertArticle stores as Type, 0 for the debit and 1 for the credit. Do not reorder or
    // insert items.
    Lb_Side->addItems({QStringLiteral("بدهکار"), QStringLiteral("بستانکار")});
    Lb_Side->setCurrentRow(0);
    // Both sides in sight, no scrolling.
    Lb_Side->setFixedHeight(2 * Lb_Side->sizeHintForRow(0) + 2 * Lb_Side->frameWidth() + 2);
    Lb_Side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    E_Note = ui::Named(new QLineEdit(Tb_New), "E_Note");
    E_Price = ui::Named(new ui::CurrencyEdit(Tb_New), "E_Price");
    B_Save = VoucherButton(Tb_New, "B_Save", QStringLiteral("ذخيره"));
    B_Clear = VoucherButton(Tb_New, "B_Clear", QStringLiteral("پاک کردن"));
    // A label and its field share a row, so row is raised only after the field. The code box is in
    // row 0, the button under it in row 1, the price in row 5 and the buttons in row 6; row is
    // then 7, the empty row that takes the stretch.
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("کد حساب :"), Tb_New), row, 0);
    g->addWidget(E_AccCode, row++, 1);
    g->addWidget(B_ChangeCode, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("نام حساب :"), Tb_New), row, 0);
    g->addWidget(L_AccName, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("ماهيت :"), Tb_New), row, 0);
    g->addWidget(Lb_Side, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("شرح :"), Tb_New), row, 0);
    g->addWidget(E_Note, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("مبلغ :"), Tb_New), row, 0);
    g->addWidget(E_Price, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Save);
    buttons->addWidget(B_Clear);
    g->addLayout(buttons, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    Pc_Side->addTab(Tb_New, QStringLiteral("جدید"));
    connect(B_Save, &QPushButton::clicked, this, &TFSanadGrade2::SaveFromPanel);
    connect(B_Clear, &QPushButton::clicked, this, &TFSanadGrade2::ClearPanel);
    connect(B_ChangeCode, &QPushButton::clicked, this, &TFSanadGrade2::PickPanelAccount);
    // A changed code makes the shown name stale, and the empty name is also what lets Enter look
    // the code up again. textEdited fires for the user's typing but not for setText, so
    // PickPanelAccount does not wipe the name through it.
    connect(E_AccCode, &QLineEdit::textEdited, this, [this] { L_AccName->clear(); });

    middle->addWidget(DBGrid1, 1);
    middle->addWidget(Pc_Side);
    root->addLayout(middle, 1);
}

void TFSanadGrade2::buildFooter(QVBoxLayout* root)
{
    const TVoucherKeyBar bar = BuildVoucherKeyBar(this);
    KeyBar = bar.bar;
    K_Print = bar.print;
    K_Edit = bar.edit;
    K_Delete = bar.del;
    K_Repeat = bar.repeat;
    K_New = bar.add;
    // A section focuses the grid and does its key's work.
    const auto section = [this](QPushButton* b, void (TFSanadGrade2::*work)()) {
        connect(b, &QPushButton::clicked, this, [this, work] {
            DBGrid1->setFocus();
            (this->*work)();
        });
    };
    section(K_New, &TFSanadGrade2::NewArticle);
    section(K_Repeat, &TFSanadGrade2::RepeatArticle);
    section(K_Delete, &TFSanadGrade2::DeleteArticle);
    section(K_Edit, &TFSanadGrade2::EditArticle);
    section(K_Print, &TFSanadGrade2::Print);
    root->addWidget(KeyBar);

    auto* f = new QGridLayout;
    const TBalanceLabels totals = BuildBalanceLabels(this);
    L_TBed = totals.bed;
    L_TBes = totals.bes;
    L_MandeCaption = totals.caption;
    L_Mande = totals.mande;
    L_Taraz = totals.taraz;
    E_SanadNote = ui::Named(new QPlainTextEdit(this), "E_SanadNote");
    E_SanadNote->setReadOnly(true);
    E_SanadNote->setMaximumHeight(44);
    B_Menu = ui::Named(new QToolButton(this), "B_Menu");
    B_Menu->setText(QStringLiteral("امکانات سند"));
    B_Menu->setPopupMode(QToolButton::InstantPopup);
    f->addWidget(new QLabel(QStringLiteral("مبلغ بدهکار "), this), 0, 0);
    f->addWidget(L_TBed, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("مبلغ بستانکار "), this), 0, 2);
    f->addWidget(L_TBes, 0, 3);
    f->addWidget(L_MandeCaption, 0, 4);
    f->addWidget(L_Mande, 0, 5);
    f->addWidget(L_Taraz, 0, 6);
    f->addWidget(B_Menu, 0, 7);
    f->addWidget(new QLabel(QStringLiteral("شرح سند :"), this), 1, 0);
    f->addWidget(E_SanadNote, 1, 1, 1, 7);
    f->setColumnStretch(6, 1);
    root->addLayout(f);
}

void TFSanadGrade2::buildMenu()
{
    MenuSanad = new QMenu(this);
    MenuSanad->setObjectName(QStringLiteral("MenuSanad"));
    QMenu* order = MenuSanad->addMenu(QStringLiteral("نوع چيدن رکوردها"));
    A_ByNature = order->addAction(QStringLiteral("بر حسب ماهيت حسابها"), this, [this] { SetOrder(TArticleOrder::Nature); });
    A_ByEntry = order->addAction(QStringLiteral("بر حسب زمان وقوع و ثبت رکورد"), this,
                                 [this] { SetOrder(TArticleOrder::Entry); });
    A_ByNature->setCheckable(true);
    A_ByEntry->setCheckable(true);
    // setChecked emits toggled, not triggered, so this tick does not call SetOrder while the
    // window is still being built.
    A_ByNature->setChecked(true);
    A_Print = MenuSanad->addAction(QStringLiteral("(Ctrl+P)چاپ سند"), this, &TFSanadGrade2::Print);
    QMenu* exp = MenuSanad->addMenu(QStringLiteral("استخراج داده هاي سند"));
    A_Excel = exp->addAction(QStringLiteral("Excel استخراج به فايل"), this, [this] { Export(int(grid::ExportFormat::Excel)); });
    A_Html = exp->addAction(QStringLiteral("Html استخراج به فايل"), this, [this] { Export(int(grid::ExportFormat::Html)); });
    A_Text = exp->addAction(QStringLiteral("Text استخراج به فايل"), this, [this] { Export(int(grid::ExportFormat::Text)); });
    A_Xml = exp->addAction(QStringLiteral("Xml استخراج به فايل"), this, [this] { Export(int(grid::ExportFormat::Xml)); });
    B_Menu->setMenu(MenuSanad);
}

// ---------------------------------------------------------------------------------------
// Rights and states

bool TFSanadGrade2::UserMayChange() { return UserAccess.FSanad2 == TAccessForms::FullAccess; }

// Tells whether the loaded voucher can still be changed, and updates Fixed and its check box on
// the way. If the headers cannot be reopened or the row is not found, the answer is the state read
// last. It moves the cursor of the shared THeads2, so do not rely on that table's position across
// a call.
bool TFSanadGrade2::stillOpen()
{
    // The header as it is now: another user may have finalised the voucher.
    if (refreshHeads() && FDM1->THeads2.Locate(u"A_Num", H_A_Num)) {
        Fixed = FDM1->THeads2.FieldByName(u"Fiexd").AsBoolean();
        CheckBox2->setChecked(Fixed);
    }
    return !Fixed;
}

// Refuses without a message, unlike mayEdit. The cheap tests come first, so the headers are read
// from the database only when a voucher is loaded and the window takes changes.
bool TFSanadGrade2::mayEnter() { return !readOnly_ && H_A_Num && stillOpen() && UserMayChange(); }

// The gate for editing and deleting, which need an existing line. It is silent when there is
// nothing to work on, and explains itself when the voucher is final or the user lacks the right.
bool TFSanadGrade2::mayEdit()
{
    if (readOnly_ || !H_A_Num || !MsArticles.Active() || MsArticles.IsEmpty())
        return false;
    if (!stillOpen()) {
        ShowMsg(kMsgFixedNoEdit);
        return false;
    }
    if (!UserMayChange()) {
        ShowMsg(kMsgNoEditForYou);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Loading

bool TFSanadGrade2::refreshHeads()
{
    // Callers that go on to use FDM1->THeads2 test this result first, as stillOpen and LoadVoucher
    // do, so the null pointer is not followed.
    if (!FDM1)
        return false;
    return TryDatabase(kWho, QString(), [] { FDM1->THeads2.Reopen(); });
}

int TFSanadGrade2::lastVoucherNumber() { return LastVoucherNumber(QStringLiteral("dbo.HeadS2"), kWho); }

void TFSanadGrade2::newVoucher()
{
    RunOperation(kNewVoucher2, TRecord{{QStringLiteral("Sg_NuSanad2"), 0}}, kWho);
    // Reopened so that the row just created can be located; THeads2 does not hold it before this.
    refreshHeads();
}

void TFSanadGrade2::SEdit1KeyDown(int key) { VoucherNumberKey(*this, key); }

// False means the headers could not be read or the number was not found, and then neither header
// nor lines are reloaded. VoucherLocate has to come first, since openArticles selects by H_A_Num.
// True does not promise that the lines were read: openArticles reports nothing back.
bool TFSanadGrade2::LoadVoucher(int mNum)
{
    if (!refreshHeads() || !VoucherLocate(FDM1->THeads2, mNum, H_A_Num, H_M_Num, *SEdit1))
        return false;
    loadHeader(mNum);
    openArticles();
    return true;
}

// Fills the header controls from the row that THeads2 already holds, without reading the database;
// call refreshHeads first when the values must be current. If the number is not found, the
// controls and Fixed keep their earlier values, though the search box has been cleared by then.
void TFSanadGrade2::loadHeader(int mNum)
{
    E_Search->clear();
    db::Table& h = FDM1->THeads2;
    if (!h.Active() || !h.Locate(u"M_Num", mNum))
        return;
    Fixed = h.FieldByName(u"Fiexd").AsBoolean();
    CheckBox1->setChecked(h.FieldByName(u"Balance").AsBoolean());
    CheckBox2->setChecked(Fixed);
    E_Date->setText(DateToFarsiStr(h.FieldByName(u"User_Date").AsDateTime()));
    E_SanadNote->setPlainText(h.FieldByName(u"Note").AsString());
    ShowVoucherBalance({L_TBed, L_TBes, L_MandeCaption, L_Mande, L_Taraz}, h.FieldByName(u"T_BEDEH").AsCurrency(),
                       h.FieldByName(u"T_BESTAN").AsCurrency());
    // The three buttons are set again on every load, because Fixed differs from voucher to
    // voucher. B_Refresh depends on Fixed alone and so stays on in a read-only window.
    B_ChangeDate->setEnabled(!Fixed && !readOnly_);
    B_Fix->setEnabled(!Fixed && !readOnly_);
    B_Refresh->setEnabled(!Fixed);
}

// focusId chooses the row to stand on afterwards. A positive value is a line's ID, a negative one
// keeps the present row number, and 0 leaves the cursor where opening puts it. After deleting row
// 5 of 5, a call with -1 finds 4 records, and qMin(5, 4) puts the cursor on row 4.
void TFSanadGrade2::openArticles(qint64 focusId)
{
    // Has to be read before Close, which ends the current position. 0 stands for no row to return
    // to.
    const int keepRow = MsArticles.Active() ? MsArticles.RecNo() : 0;
    // The nature order lists Type 0 before Type 1, then goes by account code. The ID comes last so
    // that several lines on one account keep the order in which they were entered.
    const QString order = order_ == TArticleOrder::Entry ? QStringLiteral("ORDER BY s.ID")
                                                          : QStringLiteral("ORDER BY s.Type, s.Acc_Code, s.ID");
    TryDatabase(kWho, QString(), [&] {
        MsArticles.Close();
        MsArticles.SetSQL(QString::fromUtf8(kLinesSql) + order);
        MsArticles.ParamByName(u"Num").SetAsInteger(H_A_Num);
        MsArticles.Open();
    });
    if (!MsArticles.Active())
        return;
    if (focusId > 0)
        MsArticles.Locate(u"ID", focusId);
    else if (focusId < 0 && keepRow > 0)
        MsArticles.SetRecNo(qMin(keepRow, MsArticles.RecordCount()));
    // Called directly, so that the path is right even if the grid reports no row change, for
    // example when the reopened lines leave the cursor on the same row number.
    showPath();
}

void TFSanadGrade2::showPath()
{
    const QString code = MsArticles.Active() && !MsArticles.IsEmpty()
                             ? MsArticles.FieldByName(u"Acc_Code").AsString().trimmed()
                             : QString();
    ShowAccountPath({L_Groh, L_Koll, L_Moein, L_Tafzil}, code, kWho);
}

void TFSanadGrade2::Show_Form() { VoucherShowForm(*this); }

void TFSanadGrade2::FormShow() { DBGrid1->RestoreLayout(); }

void TFSanadGrade2::Step(int direction) { VoucherStep(*this, MsList, kWho, direction); }

void TFSanadGrade2::RefreshAll()
{
    if (!H_M_Num)
        return;
    // Order matters: loadHeader only looks into the table that refreshHeads has just reopened. The
    // -1 then keeps the user on the same row number.
    refreshHeads();
    loadHeader(H_M_Num);
    openArticles(-1);
}

// ---------------------------------------------------------------------------------------
// Lines

qint64 TFSanadGrade2::currentId() const { return CurrentLineId(const_cast<db::Query&>(MsArticles)); }

// The one way in for new lines, shared by both dialog commands and the panel. The caller has done
// the checks on rights, state and values; nothing is tested here. False means the store did not
// take the line and the window was not reloaded.
bool TFSanadGrade2::insertArticle(const QString& code, int side, Currency amount, const QVariant& comment,
                                  const QString& note)
{
    // Remembered before the write, so the note and amount are still on hand for the next dialog if
    // the operation fails.
    Last_Note = note.trimmed();
    Last_price = amount;
    const TRecord rec{{QStringLiteral("S_HID"), H_A_Num},   {QStringLiteral("Acc_Code"), code.trimmed()},
                      {QStringLiteral("Type"), side},       {QStringLiteral("price"), amount.ToString()},
                      {QStringLiteral("Comment"), comment}, {QStringLiteral("NOTE"), note.trimmed()},
                      {QStringLiteral("message"), 0}};
    if (!RunOperation(kNewArticle2, rec, kWho).Ok())
        return false;
    afterChange(0);
    return true;
}

// Reloads the window after a line was written. The lines are read first, then the headers are
// reopened before loadHeader, since the totals and the balanced state are taken from the header
// row. With focusId 0 the largest ID of the voucher is focused, wherever the current order places
// it: among IDs 40, 41 and 57 that is 57. If that query fails, focusId stays 0 and no line is
// searched for.
void TFSanadGrade2::afterChange(qint64 focusId)
{
    // Without a line to stand on: the newest line of the voucher.
    if (focusId == 0)
        TryDatabase(kWho, QString(), [&] {
            focusId = FDM1->MSConnection1
                          .ExecScalar(QStringLiteral("SELECT coalesce(max(ID), 0) FROM dbo.Sanad2 WHERE Num = %1").arg(H_A_Num))
                          .toLongLong();
        });
    openArticles(focusId);
    refreshHeads();
    loadHeader(H_M_Num);
}

void TFSanadGrade2::NewArticle()
{
    if (!mayEnter())
        return;
    TFNVoucher dlg(this);
    dlg.Ftype = QStringLiteral("New");
    // The last note is offered while the voucher is not balanced, when the next line likely
    // belongs to the same entry. Once it balances, the dialog starts without one.
    dlg.Last_Note = CheckBox1->isChecked() ? QString() : Last_Note;
    // The voucher may have been finalised elsewhere while the dialog was open, so the state is
    // read again after OK. A voucher that has become final ends the command without a message.
    if (dlg.ShowModal() != mrOk || !stillOpen())
        return;
    insertArticle(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.Note());
}

void TFSanadGrade2::RepeatArticle()
{
    // There must be a line to repeat, so this is tested before mayEnter, which reads the database.
    // The rest follows NewArticle, with RepeatLine filling the dialog from the current line and
    // the last note and amount.
    if (!MsArticles.Active() || MsArticles.IsEmpty() || !mayEnter())
        return;
    db::DataSet& a = MsArticles;
    TFNVoucher dlg(this);
    dlg.Ftype = QStringLiteral("New");
    dlg.Last_Note = CheckBox1->isChecked() ? QString() : Last_Note;
    dlg.RepeatLine(a, Last_Note, Last_price);
    if (dlg.ShowModal() != mrOk || !stillOpen())
        return;
    insertArticle(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.Note());
}

void TFSanadGrade2::EditArticle()
{
    if (!mayEdit())
        return;
    db::DataSet& a = MsArticles;
    // The ID, account and side are taken before the dialog opens, as they are compared with its
    // answers afterwards.
    const qint64 id = a.FieldByName(u"ID").AsLargeInt();
    const QString code = a.FieldByName(u"Acc_Code").AsString().trimmed();
    const int side = a.FieldByName(u"Type").AsBoolean() ? 1 : 0;
    TFNVoucher dlg(this);
    dlg.EditLine(a);
    dlg.Can_Edit_Record = true;
    if (dlg.ShowModal() != mrOk || !stillOpen())
        return;
    // Another account or side: the store's delete and insert, both or neither.
    const bool moved = dlg.Code() != code || dlg.Side() != side;
    // Filled only for a move. Changing just the amount or note keeps moved false and the record
    // empty; turning a debit into a credit on the same account makes it true, and the full new
    // line is needed.
    const TRecord asNew =
        moved ? TRecord{{QStringLiteral("S_HID"), H_A_Num},          {QStringLiteral("Acc_Code"), dlg.Code()},
                        {QStringLiteral("Type"), dlg.Side()},        {QStringLiteral("price"), dlg.Amount().ToString()},
                        {QStringLiteral("Comment"), dlg.CommentOrNull()}, {QStringLiteral("NOTE"), dlg.Note()},
                        {QStringLiteral("message"), 0}}
              : TRecord{};
    // The side given here is the old one; a changed side travels inside asNew. Without a move the
    // two are equal.
    const bool done =
        ChangeVoucherLine(kSecondVoucherSet, id, moved, asNew, side, dlg.Amount(), dlg.CommentOrNull(), dlg.Note(), kWho);
    // A moved line was deleted and inserted again, so its old ID is gone and 0 asks for the newest
    // line. After a change in place, or a move that failed, the old ID still exists and keeps the
    // focus.
    afterChange(moved && done ? 0 : id);
}

void TFSanadGrade2::DeleteArticle()
{
    if (!mayEdit())
        return;
    if (!AskYesNo(kAskDeleteArticle))
        return;
    // Asked a second time, after mayEdit, because the question box may have stood open while
    // another user finalised the voucher.
    if (!stillOpen()) {
        ShowMsg(kMsgFixedNoEdit);
        return;
    }
    // The headers are reopened only on result code 1, but the lines and the header are shown again
    // whatever the outcome, so the grid reflects what the store holds.
    if (RunOperation(kDelArticle2, TRecord{{QStringLiteral("ID"), currentId()}}, kWho).code == 1)
        refreshHeads();
    openArticles(-1);
    loadHeader(H_M_Num);
}

// ---------------------------------------------------------------------------------------
// The line panel

void TFSanadGrade2::ClearPanel()
{
    E_AccCode->clear();
    L_AccName->clear();
    E_Price->SetValue(Currency());
    E_Note->clear();
    Lb_Side->setCurrentRow(0);
    E_AccCode->setFocus();
}

void TFSanadGrade2::PickPanelAccount()
{
    const auto pick = PickAccount(this, E_AccCode->text().trimmed(), true, E_AccCode);
    // A cancelled pick leaves the panel as it was. A choice replaces the note even if one was
    // typed, while Enter in the code box fills the note only when it is empty.
    if (!pick)
        return;
    E_AccCode->setText(pick->code);
    L_AccName->setText(pick->name);
    E_Note->setText(pick->note);
    Lb_Side->setCurrentRow(0);
    Lb_Side->setFocus();
}

void TFSanadGrade2::SaveFromPanel()
{
    if (readOnly_ || !H_A_Num)
        return;
    // The question comes before the checks, so the voucher's state, the right and the account are
    // all tested after the answer, right before the write. Any refusal leaves the typed values in
    // the panel; ClearPanel runs only after a successful insert.
    if (!AskYesNo(kAskSaveArticle))
        return;
    if (!stillOpen()) {
        ShowMsg(kMsgFixedNoEdit);
        return;
    }
    if (!UserMayChange()) {
        ShowMsg(kMsgNoEditForYou);
        return;
    }
    // The line dialog's checks: an account the user may see, its limit read now.
    if (!ValidateVoucherLine({E_AccCode, L_AccName, E_Price, E_Note, Lb_Side}))
        return;
    // The panel has no comment box, so a null QVariant goes in as the comment.
    if (!insertArticle(E_AccCode->text(), Lb_Side->currentRow(), E_Price->Value(), QVariant(), E_Note->text()))
        return;
    ShowMsg(kMsgArticleSaved);
    ClearPanel();
}

// ---------------------------------------------------------------------------------------
// The voucher

void TFSanadGrade2::Finalise()
{
    if (!H_M_Num || readOnly_)
        return;
    // The balanced and final states are tested on freshly read values, not on those from when the
    // voucher was loaded.
    refreshHeads();
    loadHeader(H_M_Num);
    // Tested before Fixed, so a voucher that is both unbalanced and final gets the message about
    // the balance.
    if (!CheckBox1->isChecked()) {
        ShowMsg(kMsgNotBalanced);
        return;
    }
    if (Fixed) {
        ShowMsg(kMsgAlreadyFixed);
        return;
    }
    if (!UserMayChange()) {
        ShowMsg(kMsgNoEditForYou);
        return;
    }
    if (!AskYesNo(kAskFinalise))
        return;
    if (!MsArticles.Active() || MsArticles.IsEmpty()) {
        ShowMsg(kMsgEmptyVoucher);
        return;
    }
    // Only a result of kind Failed stops here; with any other kind the window moves on to the next
    // voucher.
    if (FinaliseVoucher(kSecondVoucherSet, H_M_Num, H_A_Num, E_Date->text(), kWho).kind == TOpResult::Failed)
        return;
    refreshHeads();
    // The two callbacks let the helper look up the last number or create a new voucher. The number
    // it returns is put into SEdit1 and loaded, so the finalised voucher need not be the one left
    // on screen.
    const int last = VoucherAfterFinalising(FDM1->THeads2, [this] { return lastVoucherNumber(); }, [this] { newVoucher(); });
    SEdit1->setText(QString::number(last));
    LoadVoucher(last);
}

void TFSanadGrade2::Unfinalise()
{
    // Fixed is the state from the last load; a voucher shown as open is ignored silently. On
    // success the header is loaded again, which also turns the buttons that depend on Fixed back
    // on.
    if (!H_M_Num || !Fixed || readOnly_)
        return;
    // The bank reconciliation names a second-set voucher by its number.
    if (UnfinaliseVoucher(kSecondVoucherSet, H_M_Num, H_M_Num, kWho)) {
        refreshHeads();
        loadHeader(H_M_Num);
    }
}

void TFSanadGrade2::ChangeDate()
{
    if (!H_A_Num || Fixed || readOnly_)
        return;
    // Changing the date depends on the managers' group, not on UserMayChange. Cancelling the date
    // question writes nothing; after a date was given, the header is reloaded whether or not the
    // write succeeded.
    if (!IsAdminGroup) {
        ShowMsg(kMsgManagersDateOnly);
        return;
    }
    const std::optional<QDate> date = AskVoucherDate(font());
    if (!date)
        return;
    DateVoucher(kSecondVoucherSet, H_A_Num, *date, kWho);
    refreshHeads();
    loadHeader(H_M_Num);
}

// ---------------------------------------------------------------------------------------
// Searching, order, printing, exporting

void TFSanadGrade2::Search(bool wholeValue)
{
    if (MsArticles.Active())
        SearchArticles(MsArticles, *DBGrid1, *E_Search, *Rb_FromHere, FindVlaueInRecord, wholeValue);
}

void TFSanadGrade2::SetOrder(TArticleOrder o)
{
    // Kept even with no voucher loaded, so the next one opens in this order.
    order_ = o;
    // Both ticks are set by hand because the actions are not in an exclusive group: choosing the
    // one already ticked would otherwise untick it.
    A_ByNature->setChecked(o == TArticleOrder::Nature);
    A_ByEntry->setChecked(o == TArticleOrder::Entry);
    // currentId() is evaluated before openArticles closes the lines, so the same line stays
    // focused although its row number may change.
    if (H_A_Num)
        openArticles(currentId());
}

void TFSanadGrade2::Print()
{
    if (!MsArticles.Active() || MsArticles.IsEmpty()) {
        ShowMsg(kMsgNothingToPrint);
        return;
    }
    PrintVoucherReport(QStringLiteral("Repsanad2"), H_M_Num, Fixed);
}

void TFSanadGrade2::Export(int format)
{
    if (!CanExportGrids()) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    grid::ExportGridWithDialog(*DBGrid1, grid::ExportFormat(format), this, false);
}

void TFSanadGrade2::SaveGridLayout() { DBGrid1->SaveLayout(); }

// ---------------------------------------------------------------------------------------
// Keys

void TFSanadGrade2::keyPressEvent(QKeyEvent* e)
{
    if (!windowKey(this, e))
        TQxForm::keyPressEvent(e);
}

bool TFSanadGrade2::eventFilter(QObject* o, QEvent* e)
{
    // Key presses pass through in a fixed order: VoucherBoxKey, then the panel's own boxes, then
    // the window's keys, then the base class. Returning true consumes the key, so an earlier stage
    // hides it from the later ones. In the panel, Enter walks from code to side, note and amount,
    // and in the amount it saves.
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    if (VoucherBoxKey(*this, o, k))
        return true;
    if (o == E_AccCode) {
        // Only the numeric pad's plus opens the picker; the one on the main keys is not taken by
        // this test.
        if (key == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            PickPanelAccount();
            return true;
        }
        if (IsEnterKey(k)) {
            // The typed code's name and description, when the user may post to it.
            const QString code = E_AccCode->text().trimmed();
            std::optional<TPostableAccount> acc;
            // An empty name means the code was typed or changed since the last lookup, so a
            // repeated Enter does not query again. When no account is found the name stays empty
            // and the focus still moves on; SaveFromPanel validates the line later.
            if (!code.isEmpty() && L_AccName->text().isEmpty())
                TryDatabase(kWho, QString(), [&] { acc = FindPostableAccount(code); });
            if (acc) {
                L_AccName->setText(acc->name);
                if (E_Note->text().isEmpty())
                    E_Note->setText(acc->defaultNote);
            }
            Lb_Side->setCurrentRow(0);
            Lb_Side->setFocus();
            return true;
        }
    } else if (o == Lb_Side && IsEnterKey(k)) {
        E_Note->setFocus();
        E_Note->selectAll();
        return true;
    } else if (o == E_Note && IsEnterKey(k)) {
        E_Price->setFocus();
        E_Price->selectAll();
        return true;
    } else if (o == E_Price && IsEnterKey(k)) {
        SaveFromPanel();
        return true;
    }
    return windowKey(o, k) || TQxForm::eventFilter(o, e);
}

bool TFSanadGrade2::windowKey(QObject* o, QKeyEvent* k) { return VoucherWindowKey(*this, o, k); }

void TFSanadGrade2::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open until the date box passes the check.
    if (!VoucherDateClosable(*E_Date)) {
        e->ignore();
        return;
    }
    TQxForm::closeEvent(e);
}

// ---------------------------------------------------------------------------------------

void ShowSanad2(int mNum)
{
    // Only a user with no access at all is turned away here; any other right may view. A window
    // created by this call gets the view flag, so its constructor leaves the last voucher's number
    // out of SEdit1.
    if (UserAccess.FSanad2 == TAccessForms::NoAccess) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    ShowVoucherWindow(ScreenOpener(), QStringLiteral("TFSanadGrade2"), QStringLiteral("FSanadGrade2"), mNum,
                      [](QWidget* owner) { return new TFSanadGrade2(owner, {.view = true}); });
}

void RegisterSecondVoucherScreens()
{
    RegisterScreen<TFSanadGrade2, TVoucherOpen>(QStringLiteral("TFSanadGrade2"), {{kViewVoucherOpening, {.view = true}}});
    // The main window's EditSanad2: the window on the last voucher, shown.
    RegisterOpening(QStringLiteral("EditSanad2"), QStringLiteral("TFSanadGrade2"), [](QWidget* owner) -> QWidget* {
        auto* f = new TFSanadGrade2(owner);
        f->Show_Form();
        return f;
    });
}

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

TFSanad::TFSanad(QWidget* owner, const TVoucherOpen& open) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FSanad"));
    setWindowTitle(QStringLiteral("ثبت و صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    MsArticles.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsList.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsLook.SetConnection(FDM1 ? &FDM1->MSConnection1 : nullptr);
    MsList.SetSQL(QStringLiteral("SELECT A_Num, M_Num, Fiexd, Balance FROM dbo.HeadS WHERE A_Num <> -1 ORDER BY M_Num"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);
    buildTop(root);
    buildPanel(root);
    buildGrid(root);
    buildFooter(root);
    buildMenu();

    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(1000, 640);

    // Opening: the boxes that hold numbers read left to right, the balance indicator hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Date, SEdit1})
        w->setLayoutDirection(Qt::LeftToRight);
    // The read-only rule holds however the window was opened: a window that takes no
    // changes does not make the first voucher of an empty table either.
    readOnly_ = !YearTakesChanges(TYearWork::Vouchers) || Installation().BranchMode;
    refreshHeads();
    if (FDM1 && FDM1->THeads.Active() && FDM1->THeads.IsEmpty()) {
        if (!readOnly_ && UserMayChange())
            New_heads();
        if (const int last = lastVoucherNumber())
            SEdit1->setText(QString::number(last));
    } else if (open.view) {
        B_Find->show();
    } else {
        SEdit1->setText(QString::number(lastVoucherNumber()));
        B_Find->show();
        A_Transfer->setVisible(true);
    }
    applyReadOnly();
}

TFSanad::~TFSanad() = default;

void TFSanad::LoadVoucherNumber(int number) { VoucherLoadNumber(*this, number); }

void TFSanad::ViewVoucherNumber(int number) { VoucherViewNumber(*this, number); }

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
    const auto strip = [](QWidget* p, std::initializer_list<QPushButton*> buttons) {
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        for (QPushButton* b : buttons)
            l->addWidget(b);
        l->addStretch(1);
    };
    Tb_Ghate = page("Tb_Ghate");
    B_Back = button(Tb_Ghate, "B_Back", QStringLiteral("بازگشت  Esc"));
    B_Refresh = button(Tb_Ghate, "B_Refresh", QStringLiteral("بروز رساني  F5"));
    B_Fix = button(Tb_Ghate, "B_Fix", QStringLiteral("قطعي کردن   Ctrl+S"));
    strip(Tb_Ghate, {B_Fix, B_Refresh, B_Back});
    Tb_Copy = page("Tb_Copy");
    B_CopyArticles = button(Tb_Copy, "B_CopyArticles", QStringLiteral("کپي داده هاي سند"));
    B_CopyBack = button(Tb_Copy, "B_CopyBack", QStringLiteral("بازگشت  Esc"));
    strip(Tb_Copy, {B_CopyArticles, B_CopyBack});
    Tb_Enteghal = page("Tb_Enteghal");
    B_TransferArticles = button(Tb_Enteghal, "B_TransferArticles", QStringLiteral("انتقال به اسناد جايگزين"));
    B_TransferBack = button(Tb_Enteghal, "B_TransferBack", QStringLiteral("بازگشت  Esc"));
    strip(Tb_Enteghal, {B_TransferArticles, B_TransferBack});
    Pc_Buttons->setCurrentWidget(Tb_Ghate);
    Pc_Buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    connect(B_Refresh, &QPushButton::clicked, this, &TFSanad::RefreshAll);
    connect(B_Fix, &QPushButton::clicked, this, &TFSanad::Finalise);
    connect(B_CopyArticles, &QPushButton::clicked, this, &TFSanad::CopyArticles);
    connect(B_TransferArticles, &QPushButton::clicked, this, &TFSanad::TransferArticles);
    connect(B_CopyBack, &QPushButton::clicked, this, &TFSanad::LeaveChoosing);
    connect(B_TransferBack, &QPushButton::clicked, this, &TFSanad::LeaveChoosing);

    const TVoucherSearchBand band = BuildVoucherSearchBand(this, QStringLiteral("جستجو در سند  (F6)"), FindVlaueInRecord,
                                                           [this](bool whole) { Search(whole); });
    E_Search = band.box;
    B_F7 = band.whole;
    B_F8 = band.part;
    Rb_FromStart = band.fromStart;
    Rb_FromHere = band.fromHere;

    auto* voucher = new QGridLayout;
    E_Date = ui::Named(new QLineEdit(this), "E_Date");
    E_Date->setReadOnly(true);
    E_Date->setMaximumWidth(110);
    B_ChangeDate = button(this, "B_ChangeDate", QStringLiteral("تغيير تاريخ سند"));
    SEdit1 = ui::Named(new ui::DigitEdit(this, 10), "SEdit1");
    SEdit1->setMaximumWidth(110);
    B_Prev = button(this, "B_Prev", QStringLiteral("قبلي"));
    B_Next = button(this, "B_Next", QStringLiteral("بعدي"));
    B_Find = button(this, "B_Find", QStringLiteral("جستجوي سند = Ctrl+Space"));
    B_Find->hide();
    connect(B_Find, &QPushButton::clicked, this, &TFSanad::FindVoucher);
    L_FixState = ui::Named(new QLabel(this), "L_FixState");
    L_BalanceState = ui::Named(new QLabel(this), "L_BalanceState");
    for (QLabel* l : {L_FixState, L_BalanceState}) {
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(90);
        l->setFrameShape(QFrame::Panel);
    }
    voucher->addWidget(label(QStringLiteral("تاريخ سند :"), this), 0, 0);
    voucher->addWidget(E_Date, 0, 1);
    voucher->addWidget(B_ChangeDate, 0, 2);
    voucher->addWidget(label(QStringLiteral("شماره سند :"), this), 1, 0);
    voucher->addWidget(SEdit1, 1, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(B_Prev);
    steps->addWidget(B_Next);
    voucher->addLayout(steps, 1, 2);
    voucher->addWidget(B_Find, 2, 1, 1, 2);
    voucher->addWidget(label(QStringLiteral("وضعيت قطعي بودن"), this), 0, 3, Qt::AlignCenter);
    voucher->addWidget(L_FixState, 1, 3);
    voucher->addWidget(label(QStringLiteral("وضعيت تراز"), this), 0, 4, Qt::AlignCenter);
    voucher->addWidget(L_BalanceState, 1, 4);
    connect(B_ChangeDate, &QPushButton::clicked, this, &TFSanad::ChangeDate);
    connect(B_Prev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(B_Next, &QPushButton::clicked, this, [this] { Step(+1); });

    top->addWidget(Pc_Buttons);
    top->addLayout(band.layout, 1);
    top->addLayout(voucher, 1);
    root->addLayout(top);
}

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
    connect(E_AccCode, &QLineEdit::textEdited, this, [this] { L_AccName->clear(); });
    root->addWidget(Pnl_New);
}

void TFSanad::buildGrid(QVBoxLayout* root)
{
    DBGrid1 = ui::Named(new grid::GridView(this), "DBGrid1");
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
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showPath(); });
    root->addWidget(DBGrid1, 1);
}

void TFSanad::buildFooter(QVBoxLayout* root)
{
    auto* f = new QGridLayout;
    const TBalanceLabels totals = BuildBalanceLabels(this);
    L_TBed = totals.bed;
    L_TBes = totals.bes;
    L_MandeCaption = totals.caption;
    L_Mande = totals.mande;
    L_Taraz = totals.taraz;
    E_SanadNote = ui::Named(new QLineEdit(this), "E_SanadNote");
    E_SanadNote->setReadOnly(true);
    B_Menu = ui::Named(new QToolButton(this), "B_Menu");
    B_Menu->setText(QStringLiteral("امکانات سند"));
    B_Menu->setPopupMode(QToolButton::InstantPopup);
    f->addWidget(label(QStringLiteral("مبلغ بدهکار "), this), 0, 0);
    f->addWidget(L_TBed, 0, 1);
    f->addWidget(label(QStringLiteral("مبلغ بستانکار "), this), 0, 2);
    f->addWidget(L_TBes, 0, 3);
    f->addWidget(L_MandeCaption, 0, 4);
    f->addWidget(L_Mande, 0, 5);
    f->addWidget(L_Taraz, 0, 6);
    f->addWidget(B_Menu, 0, 7);
    f->addWidget(label(QStringLiteral("شرح سند :"), this), 1, 0);
    f->addWidget(E_SanadNote, 1, 1, 1, 7);
    auto* path = new QHBoxLayout;
    path->addWidget(label(QStringLiteral("    درختواره حساب   "), this));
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
    f->setColumnStretch(6, 1);
    root->addLayout(f);

    const TVoucherKeyBar bar = BuildVoucherKeyBar(this);
    KeyBar = bar.bar;
    K_Print = bar.print;
    K_Edit = bar.edit;
    K_Delete = bar.del;
    K_Repeat = bar.repeat;
    K_New = bar.add;
    connect(K_Print, &QPushButton::clicked, this, &TFSanad::Print);
    connect(K_Edit, &QPushButton::clicked, this, &TFSanad::EditArticle);
    connect(K_Delete, &QPushButton::clicked, this, &TFSanad::DeleteArticle);
    connect(K_Repeat, &QPushButton::clicked, this, &TFSanad::RepeatArticle);
    connect(K_New, &QPushButton::clicked, this, &TFSanad::NewArticle);
    root->addWidget(KeyBar);
}

void TFSanad::buildMenu()
{
    MenuSanad = new QMenu(this);
    MenuSanad->setObjectName(QStringLiteral("MenuSanad"));
    QMenu* show = MenuSanad->addMenu(QStringLiteral("نوع نمايش رکوردها"));
    A_All = show->addAction(QStringLiteral("تمامي رکوردهاي سند"), this, [this] { SetFilter(TArticleFilter::All); });
    A_Auto = show->addAction(QStringLiteral("فقط رکوردهايي با ثبت خودکار"), this,
                             [this] { SetFilter(TArticleFilter::Automatic); });
    A_Manual = show->addAction(QStringLiteral("فقط رکوردهايي با ثبت دستي"), this,
                               [this] { SetFilter(TArticleFilter::Manual); });
    QMenu* order = MenuSanad->addMenu(QStringLiteral("نوع چيدن رکوردها"));
    A_ByNature = order->addAction(QStringLiteral("بر حسب ماهيت حسابها"), this, [this] { SetOrder(TArticleOrder::Nature); });
    A_ByEntry = order->addAction(QStringLiteral("بر حسب زمان وقوع و ثبت رکورد"), this,
                                 [this] { SetOrder(TArticleOrder::Entry); });
    for (QAction* a : {A_All, A_Auto, A_Manual, A_ByNature, A_ByEntry})
        a->setCheckable(true);
    A_All->setChecked(true);
    A_ByNature->setChecked(true);
    A_Print = MenuSanad->addAction(QStringLiteral("(Ctrl+P)چاپ سند"), this, &TFSanad::PrintFromMenu);
    QMenu* exp = MenuSanad->addMenu(QStringLiteral("استخراج داده هاي سند"));
    A_Excel = exp->addAction(QStringLiteral("Excel"), this, [this] { Export(int(grid::ExportFormat::Excel)); });
    A_Html = exp->addAction(QStringLiteral("Html"), this, [this] { Export(int(grid::ExportFormat::Html)); });
    A_Text = exp->addAction(QStringLiteral("Text"), this, [this] { Export(int(grid::ExportFormat::Text)); });
    A_Xml = exp->addAction(QStringLiteral("Xml"), this, [this] { Export(int(grid::ExportFormat::Xml)); });
    A_Describe = MenuSanad->addAction(QStringLiteral("تنظيم توضيحات سند"), this, &TFSanad::Describe);
    A_Merge = MenuSanad->addAction(QStringLiteral(" ادغام داده هاي سند با سند ديگر"), this, &TFSanad::Merge);
    A_Copy = MenuSanad->addAction(QStringLiteral("امکان انتخاب آرتيکل جهت کپي داده هاي سند"), this,
                                  &TFSanad::ToggleCopyMode);
    A_Transfer = MenuSanad->addAction(QStringLiteral("امکان انتخاب آرتيکل جهت انتقال به اسناد جايگزين"), this,
                                      &TFSanad::ToggleTransferMode);
    A_Copy->setCheckable(true);
    A_Transfer->setCheckable(true);
    A_Transfer->setVisible(false);
    A_NewSanad = MenuSanad->addAction(QStringLiteral("(Ctrl+N) ايجاد سند حسابداري جديد"), this,
                                      &TFSanad::NewVoucherWithNumber);
    A_Import = MenuSanad->addAction(QStringLiteral("ورود اطلاعات از اکسل"), this, &TFSanad::ImportFromExcel);
    A_Import->setEnabled(IsFormRegistered(QStringLiteral("TFImportExcel")));
    B_Menu->setMenu(MenuSanad);
}

void TFSanad::applyReadOnly()
{
    if (!readOnly_)
        return;
    KeyBar->setEnabled(false);
    for (QAction* a : {A_NewSanad, A_Merge, A_Copy, A_Transfer, A_Describe})
        a->setVisible(false);
    Pnl_New->setEnabled(false);
    B_ChangeDate->setEnabled(false);
    B_Save->setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// Rights and states

bool TFSanad::UserMayChange() { return UserAccess.FSanad == TAccessForms::FullAccess; }

bool TFSanad::keyBarOn() const { return KeyBar->isEnabled() && !readOnly_; }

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

// ---------------------------------------------------------------------------------------
// Loading

bool TFSanad::refreshHeads()
{
    if (!FDM1)
        return false;
    return TryDatabase(kWho, QString(), [] { FDM1->THeads.Reopen(); });
}

int TFSanad::lastVoucherNumber() { return LastVoucherNumber(QStringLiteral("dbo.HeadS"), kWho); }

void TFSanad::New_heads()
{
    TRecord rec{{QStringLiteral("Sg_NuSanad"), 0}};
    RunOperation(kNewVoucher, rec, kWho);
    refreshHeads();
    B_Find->hide();
}

void TFSanad::SEdit1KeyDown(int key) { VoucherNumberKey(*this, key); }

void TFSanad::FindVoucher()
{
    const std::optional<TSanadChoice> v = FindSanad(this, {.page = QStringLiteral("find_kol_sanad"), .under = B_Find});
    if (!v || v->M_Num == 0)
        return;
    SEdit1->setText(QString::number(v->M_Num));
    SEdit1KeyDown(Qt::Key_Return);
}

bool TFSanad::LoadVoucher(int mNum)
{
    if (!refreshHeads() || !VoucherLocate(FDM1->THeads, mNum, H_A_Num, H_M_Num, *SEdit1))
        return false;
    loadHeader(mNum);
    openArticles();
    return true;
}

void TFSanad::loadHeader(int mNum)
{
    E_Search->clear();
    db::Table& h = FDM1->THeads;
    if (h.Active() && h.Locate(u"M_Num", mNum)) {
        Fixed = CheckBox2 = h.FieldByName(u"Fiexd").AsBoolean();
        CheckBox1 = h.FieldByName(u"Balance").AsBoolean();
        E_Date->setText(DateToFarsiStr(h.FieldByName(u"User_Date").AsDateTime()));
        E_SanadNote->setText(h.FieldByName(u"Note").AsString());
        if (filter_ == TArticleFilter::All)
            showBalance(h.FieldByName(u"T_BEDEH").AsCurrency(), h.FieldByName(u"T_BESTAN").AsCurrency());
        B_ChangeDate->setEnabled(!Fixed && !readOnly_);
        B_Fix->setEnabled(!Fixed);
        B_Refresh->setEnabled(!Fixed);
    }
    L_BalanceState->setText(CheckBox1 ? QStringLiteral("تراز") : QStringLiteral("غير تراز"));
    L_BalanceState->setStyleSheet(CheckBox1 ? QStringLiteral("color: green") : QStringLiteral("color: maroon"));
    L_FixState->setText(CheckBox2 ? QStringLiteral("قطعي") : QStringLiteral("غير قطعي"));
    L_FixState->setStyleSheet(CheckBox2 ? QStringLiteral("color: navy") : QStringLiteral("color: gray"));
}

void TFSanad::showBalance(Currency bed, Currency bes)
{
    ShowVoucherBalance({L_TBed, L_TBes, L_MandeCaption, L_Mande, L_Taraz}, bed, bes);
}

void TFSanad::openArticles(qint64 focusId)
{
    const int keepRow = MsArticles.Active() ? MsArticles.RecNo() : 0;
    const QString order = order_ == TArticleOrder::Entry ? QStringLiteral("ORDER BY s.ID")
                                                          : QStringLiteral("ORDER BY s.Type, s.Acc_Code, s.ID");
    TryDatabase(kWho, QString(), [&] {
        MsArticles.Close();
        MsArticles.SetSQL(QString::fromUtf8(kArticlesSql) + order);
        MsArticles.ParamByName(u"Num").SetAsInteger(H_A_Num);
        MsArticles.ParamByName(u"Auto").SetValue(filter_ == TArticleFilter::All ? QVariant()
                                                 : QVariant(filter_ == TArticleFilter::Automatic));
        MsArticles.Open();
    });
    if (!MsArticles.Active())
        return;
    if (focusId > 0)
        MsArticles.Locate(u"ID", focusId);
    else if (focusId < 0 && keepRow > 0)
        MsArticles.SetRecNo(qMin(keepRow, MsArticles.RecordCount()));
    if (filter_ != TArticleFilter::All) {
        Currency bed, bes;
        const int row = MsArticles.RecNo();
        for (MsArticles.First(); !MsArticles.Eof(); MsArticles.Next()) {
            bed += MsArticles.FieldByName(u"BEDEH").AsCurrency();
            bes += MsArticles.FieldByName(u"BESTAN").AsCurrency();
        }
        if (row > 0)
            MsArticles.SetRecNo(row);
        showBalance(bed, bes);
    }
    // While articles are chosen the grid shows the copy: the voucher's articles afresh,
    // none ticked.
    if (choosing_ != TChoosing::None) {
        const int row = MsArticles.RecNo();
        MTArticles.CopyFrom(MsArticles);
        if (row > 0 && row <= MTArticles.RecordCount())
            MTArticles.SetRecNo(row);
    }
    showPath();
}

void TFSanad::showPath()
{
    // The grid's own rows: the articles, or their copy while articles are chosen.
    db::DataSet* a = DBGrid1->DataSet() ? DBGrid1->DataSet() : &MsArticles;
    const QString code = a->Active() && !a->IsEmpty() ? a->FieldByName(u"Acc_Code").AsString().trimmed() : QString();
    ShowAccountPath({L_Groh, L_Koll, L_Moein, L_Tafzil}, code, kWho);
}

void TFSanad::Show_Form()
{
    // An empty box (no voucher at all) loads nothing.
    VoucherShowForm(*this);
}

void TFSanad::FormShow()
{
    DBGrid1->RestoreLayout();
}

void TFSanad::Step(int direction) { VoucherStep(*this, MsList, kWho, direction); }

void TFSanad::RefreshAll()
{
    if (!H_M_Num)
        return;
    refreshHeads();
    loadHeader(H_M_Num);
    openArticles(-1);
}

// ---------------------------------------------------------------------------------------
// Articles

qint64 TFSanad::currentId() const { return CurrentLineId(const_cast<db::Query&>(MsArticles)); }

TRecord TFSanad::articleRecord(const QString& code, int side, Currency amount, const QVariant& comment,
                               const QVariant& costCentre, const QString& note) const
{
    return TRecord{{QStringLiteral("Num"), H_A_Num},
                   {QStringLiteral("Acc_Code"), code.trimmed()},
                   {QStringLiteral("Type"), side},
                   {QStringLiteral("price"), amount.ToString()},
                   {QStringLiteral("Comment"), comment},
                   {QStringLiteral("ExpenseCenter"), costCentre},
                   {QStringLiteral("NOTE"), note.trimmed()},
                   {QStringLiteral("message"), 0}};
}

bool TFSanad::insertArticle(const TRecord& rec) { return RunOperation(kNewArticle, rec, kWho).Ok(); }

void TFSanad::afterInsert(const QString& note, Currency amount)
{
    Last_Note = note.trimmed();
    Last_price = amount;
    qint64 newest = 0;
    TryDatabase(kWho, QString(), [&] {
        newest = FDM1->MSConnection1
                     .ExecScalar(QStringLiteral("SELECT coalesce(max(ID), 0) FROM dbo.Sanad WHERE Num = %1").arg(H_A_Num))
                     .toLongLong();
    });
    openArticles(newest);
    refreshHeads();
    loadHeader(H_M_Num);
}

void TFSanad::clearPanel()
{
    E_AccCode->clear();
    L_AccName->clear();
    E_Bed->SetValue(Currency());
    E_Bes->SetValue(Currency());
    E_Note->clear();
    E_Comment->clear();
    E_AccCode->setFocus();
}

void TFSanad::NewArticleFromPanel()
{
    if (readOnly_ || !H_A_Num)
        return;
    if (!AskYesNo(kAskSaveArticle))
        return;
    if (!voucherOpen(true) || !mayChangeArticles(true))
        return;
    const QString code = E_AccCode->text().trimmed();
    // The accounts and their totals as they are now: a leaf the user may see.
    std::optional<TPostableAccount> acc;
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
    if (L_AccName->text().trimmed().isEmpty()) {
        TEditDialog::Refuse(E_AccCode, kMsgCodeWrong);
        return;
    }
    const Currency bed = E_Bed->Value(), bes = E_Bes->Value();
    if (bed < Currency() || bes < Currency()) {
        ShowMsg(kMsgNegativeAmount);
        for (ui::CurrencyEdit* box : {E_Bed, E_Bes})
            if (box->Value() < Currency())
                box->SetValue(Currency());
        return;
    }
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
    const int side = bed > Currency() ? 0 : 1;
    const Currency amount = side == 0 ? bed : bes;
    if (const QString limit = LimitRefusal(*acc, side, amount); !limit.isEmpty()) {
        ShowMsg(limit);
        return;
    }
    if (!insertArticle(articleRecord(code, side, amount, E_Comment->text(), QVariant(), E_Note->text())))
        return;
    afterInsert(E_Note->text(), amount);
    ShowMsg(kMsgArticleSaved);
    clearPanel();
}

void TFSanad::PanelCodeEnter()
{
    if (!L_AccName->text().isEmpty()) {
        E_Note->setFocus();
        E_Note->selectAll();
        return;
    }
    const QString code = E_AccCode->text().trimmed();
    if (code.size() == AccLevelLength(4)) {
        QString name;
        TryDatabase(kWho, QString(), [&] { name = AccountName(code); });
        if (!name.isEmpty()) {
            L_AccName->setText(name);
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
    if (!pick) {
        E_AccCode->clear();
        L_AccName->clear();
        E_AccCode->setFocus();
        return;
    }
    E_AccCode->setText(pick->code);
    L_AccName->setText(pick->name);
    E_Comment->setText(pick->note);
    E_Bed->SetValue(Currency());
    E_Bes->SetValue(Currency());
    E_Note->setFocus();
}

void TFSanad::NewArticle()
{
    if (!keyBarOn() || !H_A_Num)
        return;
    if (!voucherOpen(true) || !mayChangeArticles(true))
        return;
    TFNVoucher dlg(this);
    dlg.Ftype = QStringLiteral("New");
    dlg.Last_Note = CheckBox1 ? QString() : Last_Note;
    if (dlg.ShowModal() != mrOk || !voucherOpen(true))
        return;
    if (!insertArticle(articleRecord(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.CostCentreOrNull(),
                                     dlg.Note())))
        return;
    SabteUserActivity(Session().UserCode.toInt(), AcKindCreate, QStringLiteral("ایجاد رکورد"), QString::number(H_A_Num));
    afterInsert(dlg.Note(), dlg.Amount());
}

void TFSanad::RepeatArticle()
{
    if (!keyBarOn() || !H_A_Num || MsArticles.IsEmpty())
        return;
    if (!voucherOpen(true) || !mayChangeArticles(true))
        return;
    db::DataSet& a = MsArticles;
    TFNVoucher dlg(this);
    dlg.Ftype = QStringLiteral("New");
    dlg.Last_Note = CheckBox1 ? QString() : Last_Note;
    dlg.RepeatLine(a, Last_Note, Last_price);
    if (dlg.ShowModal() != mrOk || !voucherOpen(true))
        return;
    if (!insertArticle(articleRecord(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.CostCentreOrNull(),
                                     dlg.Note())))
        return;
    SabteUserActivity(Session().UserCode.toInt(), AcKindCreate, QStringLiteral("ایجاد رکورد"), QString::number(H_A_Num));
    afterInsert(dlg.Note(), dlg.Amount());
}

void TFSanad::EditArticle()
{
    if (!keyBarOn() || !H_A_Num || !MsArticles.Active() || MsArticles.IsEmpty())
        return;
    if (Fixed) {
        ShowMsg(kMsgVoucherFinal);
        ShowMsg(kMsgFixedNoEdit);
        return;
    }
    if (!UserMayChange()) {
        ShowMsg(kMsgNoChangeRight);
        ShowMsg(kMsgNoEditForYou);
        return;
    }
    db::DataSet& a = MsArticles;
    const qint64 id = a.FieldByName(u"ID").AsLargeInt();
    const QString code = a.FieldByName(u"Acc_Code").AsString().trimmed();
    const int side = a.FieldByName(u"Type").AsBoolean() ? 1 : 0;
    TFNVoucher dlg(this);
    dlg.EditLine(a);
    dlg.Can_Edit_Record = !a.FieldByName(u"Auto_Create").AsBoolean() && !a.FieldByName(u"Edit_FLag").AsBoolean();
    if (dlg.ShowModal() != mrOk || !voucherOpen(true))
        return;
    const bool moved = dlg.Code() != code || dlg.Side() != side;
    const bool done = ChangeVoucherLine(
        kFirstVoucherSet, id, moved,
        moved ? articleRecord(dlg.Code(), dlg.Side(), dlg.Amount(), dlg.CommentOrNull(), dlg.CostCentreOrNull(), dlg.Note())
              : TRecord{},
        side, dlg.Amount(), dlg.CommentOrNull(), dlg.Note(), kWho);
    openArticles(done && dlg.Code() == code && dlg.Side() == side ? id : -1);
    if (done)
        SabteUserActivity(Session().UserCode.toInt(), AcKindEdit, QStringLiteral("ویرایش سند"),
                          QString::number(H_M_Num) + u'-' + QString::number(id));
    refreshHeads();
    loadHeader(H_M_Num);
}

void TFSanad::DeleteArticle()
{
    if (!keyBarOn() || !H_A_Num || !MsArticles.Active() || MsArticles.IsEmpty())
        return;
    db::DataSet& a = MsArticles;
    if (Fixed) {
        ShowMsg(kMsgVoucherFinal);
        ShowMsg(kMsgFixedNoEdit);
        return;
    }
    if (a.FieldByName(u"Auto_Create").AsBoolean() || a.FieldByName(u"Edit_FLag").AsBoolean()) {
        ShowMsg(kMsgAutoArticle);
        return;
    }
    if (!UserMayChange()) {
        ShowMsg(kMsgNoChangeRight);
        ShowMsg(kMsgNoEditForYou);
        return;
    }
    if (!AskYesNo(kAskDeleteArticle) || !voucherOpen(true))
        return;
    const qint64 id = a.FieldByName(u"ID").AsLargeInt();
    if (RunOperation(kDelArticle, TRecord{{QStringLiteral("ID"), id}}, kWho).code == 1) {
        refreshHeads();
        SabteUserActivity(Session().UserCode.toInt(), AcKindDelete, QStringLiteral("حذف رکورد"),
                          QString::number(H_A_Num) + u'-' + QString::number(id));
    }
    openArticles(-1);
    loadHeader(H_M_Num);
}

// ---------------------------------------------------------------------------------------
// The voucher

void TFSanad::Finalise()
{
    // Finalising and unfinalising hold in a read-only window too (its key bar, panel and
    // date are what it keeps from changes).
    if (!H_M_Num)
        return;
    refreshHeads();
    loadHeader(H_M_Num);
    if (!CheckBox1) {
        ShowMsg(kMsgNotBalanced);
        return;
    }
    if (Fixed) {
        ShowMsg(kMsgAlreadyFixed);
        return;
    }
    if (!AskYesNo(kAskFinalise))
        return;
    if (MsArticles.Active() && MsArticles.IsEmpty() && filter_ == TArticleFilter::All) {
        ShowMsg(kMsgEmptyVoucher);
        return;
    }
    FinaliseVoucher(kFirstVoucherSet, H_M_Num, H_A_Num, E_Date->text(), kWho);
    refreshHeads();
    const int last = VoucherAfterFinalising(FDM1->THeads, [this] { return lastVoucherNumber(); }, [this] { New_heads(); });
    SEdit1->setText(QString::number(last));
    LoadVoucher(last);
}

void TFSanad::Unfinalise()
{
    if (!H_M_Num || !Fixed)
        return;
    // The bank reconciliation names a first-set voucher by its key.
    if (UnfinaliseVoucher(kFirstVoucherSet, H_M_Num, H_A_Num, kWho)) {
        refreshHeads();
        loadHeader(H_M_Num);
    }
}

void TFSanad::writeHeader(const TOperation& op, TRecord rec)
{
    // The loaded voucher (H_A_Num), whatever the number box holds now.
    rec.Set(QStringLiteral("A_Num"), H_A_Num);
    RunOperation(op, rec, kWho);
    refreshHeads();
    loadHeader(H_M_Num);
}

void TFSanad::ChangeDate()
{
    if (!H_A_Num || Fixed || readOnly_)
        return;
    if (!UserAccess.FGM_ChangeDateSanad) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    const std::optional<QDate> asked = AskVoucherDate(font());
    if (!asked)
        return;
    DateVoucher(kFirstVoucherSet, H_A_Num, *asked, kWho);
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
    if (!ask)
        return;
    TVoucherNote shown;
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
    const std::optional<int> given = ask ? ask(this) : std::nullopt;
    if (!given)
        return;
    const int number = *given;
    // The main window's routine: the same call, codes and notice; the window's own entry.
    if (!NewVoucherHead(number, QDate(), QStringLiteral("ایجاد سند حسابداری")))
        return;
    refreshHeads();
    SEdit1->setText(QString::number(number));
    LoadVoucher(number);
}

void TFSanad::ImportFromExcel()
{
    if (readOnly_ || !H_A_Num)
        return;
    std::unique_ptr<QWidget> w(CreateRegisteredForm(QStringLiteral("TFImportExcel"), this));
    auto* dlg = qobject_cast<QDialog*>(w.get());
    if (!dlg)
        return;
    ApplyScreenStep(dlg, TScreenStep{.kind = TScreenStep::Page, .target = QStringLiteral("Tb_Sanad")});
    dlg->setProperty("H_A_Num", H_A_Num);
    if (ui::ExecModal(*dlg) != mrOk)
        return;
    const int errors = dlg->property("ErrorCount").toInt();
    afterInsert(Last_Note, Last_price);
    ShowMsg(errors < 1 ? kMsgImportDone
                       : QStringLiteral("فراخوانی اطلاعات به اتمام رسید .  \rتعداد ") + QString::number(errors)
                             + QStringLiteral(" رکورد ،بدلیل وجود خطا ثبت نشد."));
}

// ---------------------------------------------------------------------------------------
// Searching, filters, printing, exporting

void TFSanad::Search(bool wholeValue)
{
    if (MsArticles.Active())
        SearchArticles(MsArticles, *DBGrid1, *E_Search, *Rb_FromHere, FindVlaueInRecord, wholeValue);
}

void TFSanad::SetFilter(TArticleFilter f)
{
    filter_ = f;
    A_All->setChecked(f == TArticleFilter::All);
    A_Auto->setChecked(f == TArticleFilter::Automatic);
    A_Manual->setChecked(f == TArticleFilter::Manual);
    openArticles();
    if (f == TArticleFilter::All && H_M_Num)
        loadHeader(H_M_Num);
}

void TFSanad::SetOrder(TArticleOrder o)
{
    order_ = o;
    A_ByNature->setChecked(o == TArticleOrder::Nature);
    A_ByEntry->setChecked(o == TArticleOrder::Entry);
    if (H_A_Num)
        openArticles(currentId());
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

void TFSanad::printVoucher()
{
    if (!MsArticles.Active() || MsArticles.IsEmpty()) {
        ShowMsg(kMsgNothingToPrint);
        return;
    }
    PrintVoucherReport(QStringLiteral("Repsanad"), H_A_Num, Fixed);
}

void TFSanad::Export(int format)
{
    if (!CanExportGrids()) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    grid::ExportGridWithDialog(*DBGrid1, grid::ExportFormat(format), this);
}

void TFSanad::SaveGridLayout() { DBGrid1->SaveLayout(); }

void TFSanad::TogglePanel()
{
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
    const bool fresh = given->fresh;
    const int number = given->number;
    // Within the first set the destination is another voucher than the loaded one.
    if (sanadKind == 1 && number == H_M_Num) {
        ShowMsg(kMsgSameVoucher);
        return std::nullopt;
    }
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
    LoadVoucher(dest->number);
}

void TFSanad::ToggleCopyMode()
{
    if (choosing_ == TChoosing::Copy) {
        LeaveChoosing();
        return;
    }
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
    enterChoosing(TChoosing::Transfer);
}

void TFSanad::enterChoosing(TChoosing mode)
{
    if (choosing_ != TChoosing::None)
        LeaveChoosing();
    choosing_ = mode;
    A_Copy->setChecked(mode == TChoosing::Copy);
    A_Transfer->setChecked(mode == TChoosing::Transfer);
    MTArticles.CopyFrom(MsArticles);
    const int row = MsArticles.Active() ? MsArticles.RecNo() : 0;
    DBGrid1->SetDataSet(&MTArticles);
    if (row > 0 && row <= MTArticles.RecordCount())
        MTArticles.SetRecNo(row);
    DBGrid1->SetColumnReadOnly(QStringLiteral("Selected"), false);
    DBGrid1->SetColumnVisible(QStringLiteral("Selected"), true);
    // The tick column takes its room from the description, so that the columns still fit.
    noteWidth_ = DBGrid1->ColumnWidth(QStringLiteral("NOTE"));
    DBGrid1->FitByNarrowing(QStringLiteral("NOTE"), 80);
    DBGrid1->SetEditable(true);
    KeyBar->setEnabled(false);
    Pnl_New->setEnabled(false);
    Pc_Buttons->setCurrentWidget(mode == TChoosing::Copy ? Tb_Copy : Tb_Enteghal);
    DBGrid1->setFocus();
}

void TFSanad::LeaveChoosing()
{
    if (choosing_ == TChoosing::None)
        return;
    choosing_ = TChoosing::None;
    A_Copy->setChecked(false);
    A_Transfer->setChecked(false);
    DBGrid1->SetEditable(false);
    DBGrid1->SetColumnVisible(QStringLiteral("Selected"), false);
    DBGrid1->SetColumnReadOnly(QStringLiteral("Selected"), true);
    if (noteWidth_ > 0)
        DBGrid1->SetColumnWidth(QStringLiteral("NOTE"), noteWidth_);
    DBGrid1->SetDataSet(&MsArticles);
    MTArticles.Close();
    KeyBar->setEnabled(!readOnly_);
    Pnl_New->setEnabled(!readOnly_);
    Pc_Buttons->setCurrentWidget(Tb_Ghate);
    showPath();
}

QList<qint64> TFSanad::TickedArticles()
{
    QList<qint64> ids;
    if (choosing_ == TChoosing::None || !MTArticles.Active())
        return ids;
    // A tick still in its cell editor is taken too.
    DBGrid1->setFocus();
    MTArticles.CheckBrowseMode();
    const int at = MTArticles.RecNo();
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
    LeaveChoosing();
    refreshHeads();
    LoadVoucher(dest->number);
}

void TFSanad::TransferArticles()
{
    if (choosing_ != TChoosing::Transfer || !H_M_Num)
        return;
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
    ShowMsg(kMsgTransferDone);
    LeaveChoosing();
}

// ---------------------------------------------------------------------------------------
// Keys

void TFSanad::keyPressEvent(QKeyEvent* e)
{
    // Keys of boxes made after the window (the grid's filter row) reach it here.
    if (!windowKey(this, e))
        TQxForm::keyPressEvent(e);
}

bool TFSanad::eventFilter(QObject* o, QEvent* e)
{
    // The article's source document: a double click on an article, outside branch mode.
    if (e->type() == QEvent::MouseButtonDblClick && o == DBGrid1->viewport()) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!Installation().BranchMode && DBGrid1->indexAt(m->position().toPoint()).isValid())
            show_Details(m->modifiers());
        return TQxForm::eventFilter(o, e);
    }
    if (e->type() == QEvent::FocusIn && o == E_Note)
        QMetaObject::invokeMethod(E_Note, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // The boxes' own keys.
    if (VoucherBoxKey(*this, o, k))
        return true;
    if (o == E_AccCode) {
        const QString t = k->text();
        if (IsEnterKey(k) || (key == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))) {
            if (!E_AccCode->text().trimmed().isEmpty())
                PanelCodeEnter();
            return true;
        }
        if (key == Qt::Key_Plus) {
            PickPanelAccount(E_AccCode->text().trimmed());
            return true;
        }
        if (t.size() == 1 && t[0].isLetter() && !IsCtrlKey(k)) {
            PickPanelAccount(t);
            return true;
        }
        if (key == Qt::Key_Delete) {
            E_AccCode->clear();
            L_AccName->clear();
            E_Note->clear();
            E_Comment->clear();
            return true;
        }
        if (key == Qt::Key_Up && E_AccCode->text().isEmpty()) {
            TryDatabase(kWho, QString(), [&] {
                MsLook.Close();
                MsLook.SetSQL(QStringLiteral(
                    "SELECT s.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, s.NOTE, s.Comment FROM dbo.Sanad s "
                    "JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code WHERE s.Num = :Num AND s.Act_Code IS NULL "
                    "ORDER BY s.ID DESC LIMIT 1"));
                BindParams(MsLook, {{"Num", qint64(H_A_Num)}});
                MsLook.Open();
            });
            if (MsLook.Active() && !MsLook.IsEmpty()) {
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

    return windowKey(o, k) || TQxForm::eventFilter(o, e);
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
        if (key == Qt::Key_S && (mods & Qt::ShiftModifier) && !(mods & Qt::ControlModifier))
            return false;
        if ((key == Qt::Key_S && IsCtrlKey(k) && !(mods & Qt::ShiftModifier)) || (key == Qt::Key_F5 && IsPlainKey(k)))
            return true;
    }
    if (IsCtrlKey(k) && !(k->modifiers() & Qt::ShiftModifier)) {
        switch (k->key()) {
        case Qt::Key_1: TogglePanel(); return true;
        case Qt::Key_N: NewVoucherWithNumber(); return true;
        case Qt::Key_Space:
            if (B_Find->isEnabled())
                FindVoucher();
            return true;
        default: break;
        }
    }
    return VoucherWindowKey(*this, o, k);
}

void TFSanad::closeEvent(QCloseEvent* e)
{
    if (!VoucherDateClosable(*E_Date)) {
        e->ignore();
        return;
    }
    if (H_A_Num && !CheckBox1 && !AskYesNo(kAskCloseUnbalanced)) {
        e->ignore();
        return;
    }
    TQxForm::closeEvent(e);
}

void TFSanad::show_Details(Qt::KeyboardModifiers shift)
{
    db::DataSet* articles = DBGrid1->DataSet() ? DBGrid1->DataSet() : &MsArticles;
    if (TScreenOpener* opener = ScreenOpener())
        ShowArticleSource(*opener, View_Cell(*articles), shift, this);
}

// ---------------------------------------------------------------------------------------

void ShowSanad(int mNum)
{
    if (UserAccess.FSanad == TAccessForms::NoAccess) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    ShowVoucherWindow(ScreenOpener(), QStringLiteral("TFSanad"), QStringLiteral("FSanad"), mNum,
                      [](QWidget* owner) { return new TFSanad(owner, {.view = true}); });
}

void RegisterVoucherScreens()
{
    RegisterScreen<TFSanad, TVoucherOpen>(QStringLiteral("TFSanad"), {{kViewVoucherOpening, {.view = true}}});
    // The main window's EditSanad: the window on the last voucher, shown.
    RegisterOpening(QStringLiteral("EditSanad"), QStringLiteral("TFSanad"), [](QWidget* owner) -> QWidget* {
        auto* f = new TFSanad(owner);
        f->Show_Form();
        return f;
    });
}

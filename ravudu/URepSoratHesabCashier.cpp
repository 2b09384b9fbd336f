#include "ravudu/URepSoratHesabCashier.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TLedgerKind cashierKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepSoratHesabCashier"), .caption = QStringLiteral("صورتحساب صندوقدار"), .level = 4,
                  .chain = {4}, .function = QStringLiteral("usp_RepTafzil"), .resultTable = QStringLiteral("RepBillCashier")};
    k.searchEdits = k.selectedSums = true;
    k.keys = {{Qt::Key_F3, QStringLiteral("F3 = تغيير پارامترهاي گزارش"), TLedgerKey::Period},
              {Qt::Key_F2, QStringLiteral(" F2 = انتخاب طرف حساب"), TLedgerKey::Own, 1}};
    k.report = QStringLiteral("RepBillCashier");
    k.reportQuery = QStringLiteral("Tafzil");
    k.pCode = QStringLiteral("TafzilCode");
    k.pMode = QStringLiteral("S_Kind");
    k.pSet = QStringLiteral("S_Type");
    k.tFrom = QStringLiteral("AzDate");
    k.tTo = QStringLiteral("TaDate");
    k.tName = QStringLiteral("TName");
    k.tCode = QStringLiteral("TCode");
    k.exportWord = QStringLiteral("صورت حساب ");
    // Each caption names what its mode filters, in the ledgers' numbering: 1 the final
    // vouchers, 2 the balanced ones.
    k.modeCaptions = {QStringLiteral("تمامي اسناد"), QStringLiteral("فقط سند هاي قطعي"), QStringLiteral("فقط سندهاي تراز")};
    return k;
}

} // namespace

TFRepSoratHesabCashier::TFRepSoratHesabCashier(QWidget* owner) : TFAccountReport(cashierKind(), owner)
{
    AccountsBox->hide();
    ShownBox->hide();
    // Every voucher line of the account counts, the closing vouchers' too.
    chkWithCloseSanad->setChecked(true);

    auto* who = new QGroupBox(QStringLiteral("  مشخصات صندوقدار  "), this);
    auto* wg = new QGridLayout(who);
    L_AccCode = ui::FramedLabel(who, "L_AccCode", 110);
    L_Name = ui::FramedLabel(who, "L_Name", 240);
    wg->addWidget(new QLabel(QStringLiteral("کد حساب :"), who), 0, 0);
    wg->addWidget(L_AccCode, 0, 1);
    wg->addWidget(new QLabel(QStringLiteral("صندوقدارشرکت :"), who), 0, 2);
    wg->addWidget(L_Name, 0, 3);
    wg->setColumnStretch(3, 1);
    for (QLabel* l : {L_AccCode, L_Name})
        l->installEventFilter(this);
    TopBar->insertWidget(0, who, 1);

    disconnect(Grid1, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(Grid1, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabCashier::ViewVoucher);
    disconnect(BitBtn3, &QPushButton::clicked, this, nullptr);
    connect(BitBtn3, &QPushButton::clicked, this, &TFRepSoratHesabCashier::StatementCompute);
    disconnect(BitBtn1, &QPushButton::clicked, this, nullptr);
    connect(BitBtn1, &QPushButton::clicked, this, &TFRepSoratHesabCashier::Accept);
    BitBtn3->setText(QStringLiteral("محاسبه مقادیر F5"));

    P_Cashier = ui::Named(new QFrame(this), "P_Cashier");
    P_Cashier->setFrameShape(QFrame::Box);
    P_Cashier->setAutoFillBackground(true);
    auto* cv = new QVBoxLayout(P_Cashier);
    auto* caption = new QLabel(QStringLiteral("انتخاب صندوقدار"), P_Cashier);
    QFont strong = caption->font();
    strong.setBold(true);
    caption->setFont(strong);
    caption->setAlignment(Qt::AlignCenter);
    cv->addWidget(caption);
    auto* searches = new QGridLayout;
    E_Name = ui::Named(new QLineEdit(P_Cashier), "E_Name");
    E_Code = ui::Named(new ui::LatinEdit(P_Cashier), "E_Code");
    E_Code->setLayoutDirection(Qt::LeftToRight);
    searches->addWidget(new QLabel(QStringLiteral("نام صندوقدار :"), P_Cashier), 0, 0);
    searches->addWidget(E_Name, 0, 1);
    searches->addWidget(new QLabel(QStringLiteral("کد صندوقدار :"), P_Cashier), 1, 0);
    searches->addWidget(E_Code, 1, 1);
    cv->addLayout(searches);
    MsCashier.SetConnection(&FDM1->MSConnection1);
    MsCashier.SetSQL(QStringLiteral("SELECT Chr_AccCode, Chr_Famil, Chr_Name, Chr_Code FROM dbo.Cashier "
                                    "WHERE Chr_Kind = 'P' AND Chr_IsActive ORDER BY Chr_Famil, Chr_Code"));
    cxGrid2 = ui::Named(new grid::GridView(P_Cashier), "cxGrid2");
    cxGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid2->SetDataSet(&MsCashier);
    cxGrid2->SetColumns({{QStringLiteral("Chr_Code"), QStringLiteral("کد صندوقدار"), 90, true, true},
                         {QStringLiteral("Chr_Name"), QStringLiteral("نام صندوقدار"), 120, true, true},
                         {QStringLiteral("Chr_Famil"), QStringLiteral("نام خانوادگي"), 140, true, true},
                         {QStringLiteral("Chr_AccCode"), QStringLiteral("کد حسابداري"), 100, true, true}});
    cxGrid2->installEventFilter(this);
    cv->addWidget(cxGrid2, 1);
    auto* cb = new QHBoxLayout;
    B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), P_Cashier), "B_Choose");
    B_ChooserBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), P_Cashier), "B_ChooserBack");
    cb->addStretch(1);
    cb->addWidget(B_Choose);
    cb->addWidget(B_ChooserBack);
    cv->addLayout(cb);
    P_Cashier->resize(520, 420);
    P_Cashier->hide();
    for (QLineEdit* e : {E_Name, E_Code})
        e->installEventFilter(this);
    connect(E_Name, &QLineEdit::textChanged, this, [this](const QString& t) { ApplySearchFilter(t.trimmed(), &MsCashier, QStringLiteral("Chr_Name")); });
    connect(E_Code, &QLineEdit::textChanged, this, [this](const QString& t) { ApplySearchFilter(t.trimmed(), &MsCashier, QStringLiteral("Chr_Code")); });
    connect(B_Choose, &QPushButton::clicked, this, &TFRepSoratHesabCashier::ChooseCashier);
    connect(B_ChooserBack, &QPushButton::clicked, this, &TFRepSoratHesabCashier::hideChooser);
    connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &TFRepSoratHesabCashier::ChooseCashier);
    TryDatabase(objectName(), {}, [this] { MsCashier.Open(); });
    resize(1000, 640);
}

void TFRepSoratHesabCashier::OpenStart() { SelectCashier(); }

void TFRepSoratHesabCashier::SelectCashier()
{
    entered_ = true;
    hidePanel(PSearchOption, false);
    showPanel(P_Cashier);
    centreChooser();
    {
        const QSignalBlocker b1(E_Name), b2(E_Code);
        E_Name->clear();
        E_Code->clear();
    }
    MsCashier.SetFiltered(false);
    cxGrid2->SyncSelection();
    E_Name->setFocus();
}

void TFRepSoratHesabCashier::hideChooser()
{
    hidePanel(P_Cashier, true);
    BitBtn5->setFocus();
}

void TFRepSoratHesabCashier::centreChooser()
{
    P_Cashier->move(qMax(0, (width() - P_Cashier->width()) / 2), qMax(0, (height() - P_Cashier->height()) / 2));
}

void TFRepSoratHesabCashier::resizeEvent(QResizeEvent* e)
{
    TFAccountReport::resizeEvent(e);
    centreChooser();
}

void TFRepSoratHesabCashier::ChooseCashier()
{
    if (!MsCashier.Active() || MsCashier.IsEmpty()) {
        ShowMsg(kMsgCashierStatementEmptyList);
        hideChooser();
        return;
    }
    const QString code = MsCashier.FieldByName(u"Chr_AccCode").AsString().trimmed();
    const QString name = MsCashier.FieldByName(u"Chr_Name").AsString().trimmed();
    L_AccCode->setText(code);
    L_Name->setText(name);
    LbCode.value(4)->setText(code);
    LbName.value(4)->setText(name);
    hidePanel(P_Cashier, false);
    OpenPeriod();
}

void TFRepSoratHesabCashier::Accept()
{
    const QString from = AzEdit->text().trimmed(), to = TaEdit->text().trimmed();
    if (IsValidFarsiDate(from) && IsValidFarsiDate(to) && WholeFarsiDate(from) > WholeFarsiDate(to)) {
        ShowMsg(kMsgCashierStatementOrder);
        AzEdit->setFocus();
        return;
    }
    BitBtn1Click();
}

void TFRepSoratHesabCashier::StatementCompute()
{
    if (L_AccCode->text().trimmed().isEmpty()) {
        ShowMsg(kMsgCashierStatementNone);
        SelectCashier();
        return;
    }
    if (!IsValidFarsiDate(AzLb->text().trimmed())) {
        ShowMsg(kMsgCashierStatementNoStart);
        OpenPeriod();
        return;
    }
    Compute();
    Grid1->setFocus();
}

void TFRepSoratHesabCashier::ViewVoucher()
{
    // No voucher behind a line numbered 0.
    if (!Result.Active() || Result.IsEmpty() || Result.FieldByName(u"M_Num").AsInteger() == 0)
        return;
    OpenVoucher();
}

void TFRepSoratHesabCashier::OwnCommand(int id)
{
    if (id == 1)
        SelectCashier();
}

void TFRepSoratHesabCashier::keyPressEvent(QKeyEvent* e)
{
    if (P_Cashier->isVisible()) {
        if (e->key() == Qt::Key_Escape) {
            hideChooser();
            return;
        }
        TQxForm::keyPressEvent(e);
        return;
    }
    if (!PSearchOption->isVisible() && e->key() == Qt::Key_F5) {
        StatementCompute();
        return;
    }
    TFAccountReport::keyPressEvent(e);
}

bool TFRepSoratHesabCashier::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == L_AccCode || o == L_Name)) {
        SelectCashier();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == E_Name || o == E_Code) {
            if (enter || k->key() == Qt::Key_Down) {
                cxGrid2->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Delete) {
                static_cast<QLineEdit*>(o)->clear();
                return true;
            }
        } else if (o == cxGrid2 && enter) {
            ChooseCashier();
            return true;
        } else if (o == Grid1 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            ViewVoucher();
            return true;
        }
    }
    return TFAccountReport::eventFilter(o, e);
}

void RegisterCashierStatement() { RegisterScreen<TFRepSoratHesabCashier>(QStringLiteral("TFRepSoratHesabCashier")); }

/*
 * Collects how one invoice is settled and writes the result to the temporary tables. The amounts
 * live in the edit boxes: each change runs recalcPayable (goods plus additions less deductions and
 * discount) and then recalcRemainder (payable less cheques, cash, credit and points). The caller
 * sets the FR_ fields and the goods total before showing; the first show fills both grids from the
 * database. Issue checks that the remainder is zero and saves cash and adjustments in one
 * operation chain, while Back saves the adjustments alone. Row numbers in the grids are also the
 * indexes of the row lists.
 */
#include "ravudu/UR_VajhFactor.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UOperationChain.h"
#include "core/USolarDate.h"
#include "core/USysUtils.h"
#include "core/UTextUtils.h"
#include "platform/db/StoredProc.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"
#include "platform/widgets/Placement.h"
#include "ravudu/UPosCashierContext.h"
#include "ravudu/UPosTerminal.h"
#include "ravudu/UR_VajhModati.h"
#include "ravudu/UTouchPad.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FR_VajhFactor");
const QString kInsertFailed = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي");
const QColor kCheckedRow(182, 218, 218);

// Rounds to whole rials first, then drops the zero fraction, so message texts show an amount
// without decimals.
QString plain(const Currency& c) { return ui::DropZeroFraction(c.RoundedToRial().ToPlainString()); }

// The operations of the issue and of Back, run as one chain.
const TOperation kDelCashLines{
    .statement = QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_Id = :TmpID AND V_Kind = '0'"),
    .args = {"TmpID"},
    .error = kInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};
// The fixed V_kind of 0 is the kind kDelCashLines deletes, so a repeated issue replaces the lines
// written here. The TArg names must match the record keys that saveAdjustments fills in. A return
// value of -1 is reported as a failed line.
const TOperation kCashLine{
    .procedure = QStringLiteral("N_TmpVajh_Record;1"),
    .args = {TArg("V_Id"), Const("V_kind", QStringLiteral("0")), Const("V_No", QVariant()), TArg("V_Price"),
             TArg("V_Date"), Const("Ch_UserCode", QVariant()), TArg("V_Desc"), Const("Ch_Jary", QVariant()),
             Const("Ch_Place", QVariant()), TArg("Se_Acc"), TArg("Dt_Acc"), Const("Ch_P_AccBank", QVariant()),
             Const("AutoId_SelectedExistsCheqe", QVariant())},
    .outcomes = {{-1, kMsgRVFLineFailed}},
    .failure = kMsgRVFLineFailed,
    .error = kInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};
// Removes every adjustment row of the temporary invoice, the points discount included;
// saveAdjustments then writes back whatever still has an amount.
const TOperation kDelAdjustments{
    .statement = QStringLiteral("DELETE FROM dbo.TmpFOU WHERE H_Id = :TmpID"),
    .args = {"TmpID"},
    .error = kMsgRVFOUFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpFOU")},
};
const TOperation kAdjustment{
    .procedure = QStringLiteral("N_TmpBill_OU;1"),
    .args = {TArg("Tmp_Id"), TArg("OU_Id"), TArg("OU_Price"), TArg("OU_SanadDesc"), OrNull("OU_DefKind"),
             TArg("OU_DefValue"), TArg("NPointID"), TArg("SUsedPoint")},
    .outcomes = {{-1, kMsgRVFOUFailed}},
    .failure = kMsgRVFOUFailed,
    .errorDetail = true,
    .errorMessage = [](const db::Error& e) {
        // A second row for the same item breaks this unique index and gets its own message with
        // the SQL state. The index is looked for in the constraint name and in the message text,
        // and either is enough. Other errors return an empty string.
        return e.Constraint().compare(u"IX_TmpFOU_1", Qt::CaseInsensitive) == 0
                       || e.Message().contains(u"IX_TmpFOU_1", Qt::CaseInsensitive)
                   ? kMsgRVFOUTwice + e.SqlState()
                   : QString();
    },
    .changes = {QStringLiteral("TmpFOU")},
};

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// Amounts are whole rials, hence no decimals. AlignAbsolute is needed because the form is laid out
// right to left, where Qt would otherwise mirror AlignRight to the left edge.
ui::CurrencyEdit* amountBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* e = ui::Named(new ui::CurrencyEdit(parent), name);
    e->SetDecimals(0);
    e->setReadOnly(readOnly);
    e->setMinimumWidth(120);
    e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return e;
}

} // namespace

QString RVFGoodsTotalText(const Currency& goodsTotal)
{
    return QStringLiteral("مبلغ وارد شده به عنوان وجه فاکتور با مبلغ کالاها برابري ندارد\r\n\r\n\r\nمبلغ دريافتي بايد  ")
           + plain(goodsTotal) + QStringLiteral("  ريال باشد .");
}
// Used when the default cash row is large enough to give the change back; RVFChangeRefusal is its
// counterpart for when it is not.
QString RVFChangeQuestion(const Currency& change)
{
    return QStringLiteral("مبلغ قابل برگشت : ") + plain(change) + QStringLiteral("\r\n\r\n")
           + QStringLiteral("آيا ميخواهيد وجه صادر شود؟");
}
QString RVFChangeRefusal(const Currency& change)
{
    return QStringLiteral("مبلغ قابل برگشت : ") + plain(change) + QStringLiteral("\r\n\r\n")
           + QStringLiteral("لطفاً مبلغ دريافتي را بصورت صحيح وارد نماييد");
}

// ---- Creation

TFR_VajhFactor::TFR_VajhFactor(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("وجه فاکتور"));
    setWindowFlag(Qt::Tool);
    setLayoutDirection(Qt::RightToLeft);
    resize(764, 576);
    // An edition naming one of the two applications decides directly; with any other edition the
    // kind of the back office capability decides.
    const QString edition = Edition();
    if (edition == u"RAVUDU" || edition == u"QXPOS")
        AppName = edition;
    else
        AppName = PosContext::BackOfficeKind() == TCapability::Kind::P ? QStringLiteral("QXPOS") : QStringLiteral("RAVUDU");

    auto* root = new QVBoxLayout(this);
    // The goods total and the previous balance.
    auto* top = new QGridLayout;
    Ed_TotKalaPrice = amountBox(this, "Ed_TotKalaPrice", true);
    L_SH_MANDE = ui::Named(new QLabel(QStringLiteral("ريال 0"), this), "L_SH_MANDE");
    Tashkhis = ui::Named(new QLabel(this), "Tashkhis");
    top->addWidget(caption(QStringLiteral("جمع مبلغ کالاها :"), this), 0, 0);
    top->addWidget(Ed_TotKalaPrice, 0, 1);
    top->addWidget(caption(QStringLiteral("مانده حساب قبلي :"), this), 0, 2);
    top->addWidget(L_SH_MANDE, 0, 3);
    top->addWidget(Tashkhis, 0, 4);
    top->setColumnStretch(5, 1);
    root->addLayout(top);

    // The marketer.
    PVisitor = ui::Named(new QWidget(this), "PVisitor");
    auto* pv = new QHBoxLayout(PVisitor);
    pv->setContentsMargins(0, 0, 0, 0);
    Co_MarketMan = ui::Named(new ui::LookupBox(PVisitor), "Co_MarketMan");
    Co_MarketMan->setMinimumWidth(160);
    Ed_PorsantPercent = ui::Named(new QSpinBox(PVisitor), "Ed_PorsantPercent");
    Ed_PorsantPercent->setRange(0, 100);
    B_Porsant = ui::Named(new QToolButton(PVisitor), "B_Porsant");
    B_Porsant->setText(QStringLiteral("="));
    B_Porsant->setToolTip(QStringLiteral("محاسبه مبلغ از روي درصد"));
    Cx_PorsantPrice = amountBox(PVisitor, "Cx_PorsantPrice", false);
    pv->addWidget(caption(QStringLiteral("بازارياب :"), PVisitor));
    pv->addWidget(Co_MarketMan);
    pv->addWidget(caption(QStringLiteral("درصد :"), PVisitor));
    pv->addWidget(Ed_PorsantPercent);
    pv->addWidget(B_Porsant);
    pv->addWidget(caption(QStringLiteral("مبلغ :"), PVisitor));
    pv->addWidget(Cx_PorsantPrice);
    pv->addWidget(caption(QStringLiteral("F8"), PVisitor));
    pv->addStretch(1);
    root->addWidget(PVisitor);

    // The cheques, the remainder and the payable.
    auto* mid = new QHBoxLayout;
    PCheqe = ui::Named(new QWidget(this), "PCheqe");
    auto* pc = new QHBoxLayout(PCheqe);
    pc->setContentsMargins(0, 0, 0, 0);
    B_Cheqe = ui::Named(new QPushButton(QStringLiteral("دريافت چک  F7"), PCheqe), "B_Cheqe");
    L_CheqeCount = ui::Named(new QLabel(QStringLiteral("0"), PCheqe), "L_CheqeCount");
    Ed_SumCheqe = amountBox(PCheqe, "Ed_SumCheqe", true);
    pc->addWidget(B_Cheqe);
    pc->addWidget(caption(QStringLiteral("تــــعداد :"), PCheqe));
    pc->addWidget(L_CheqeCount);
    pc->addWidget(caption(QStringLiteral("فقره"), PCheqe));
    pc->addWidget(caption(QStringLiteral("به مبلغ کل :"), PCheqe));
    pc->addWidget(Ed_SumCheqe);
    mid->addWidget(PCheqe);
    mid->addStretch(1);
    Ed_Mandeh = amountBox(this, "Ed_Mandeh", true);
    Cx_Koll = amountBox(this, "Cx_Koll", true);
    QFont big = Ed_Mandeh->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Ed_Mandeh->setFont(big);
    Cx_Koll->setFont(big);
    mid->addWidget(caption(QStringLiteral("مانده تا تسويه فاکتور "), this));
    mid->addWidget(Ed_Mandeh);
    mid->addWidget(caption(QStringLiteral("قابل دريافت "), this));
    mid->addWidget(Cx_Koll);
    root->addLayout(mid);

    // The touch keyboard: its keys type into the box that has the focus.
    PTouch = NewTouchKeyboard(this);
    root->addWidget(PTouch);

    // The pages: the courier, the card, the points.
    Pages = ui::Named(new QTabWidget(this), "Pages");
    TabMessenger = new QWidget(Pages);
    auto* tm = new QHBoxLayout(TabMessenger);
    Co_MessangerMan = ui::Named(new ui::LookupBox(TabMessenger), "Co_MessangerMan");
    Co_MessangerMan->setMinimumWidth(200);
    tm->addWidget(caption(QStringLiteral("انتخاب مامور پيک :"), TabMessenger));
    tm->addWidget(Co_MessangerMan);
    tm->addWidget(caption(QStringLiteral("F9"), TabMessenger));
    tm->addStretch(1);
    TabCard = new QWidget(Pages);
    TabPoints = new QWidget(Pages);
    buildCardTab();
    buildPointsTab();
    Pages->addTab(TabMessenger, QStringLiteral("تحویل "));
    Pages->addTab(TabCard, QStringLiteral("کسر از کارت"));
    Pages->addTab(TabPoints, QStringLiteral("تبدیل امتیاز به تخفیف"));
    Pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    Pages->setMaximumHeight(250);
    root->addWidget(Pages);

    // The two grids.
    auto* grids = new QHBoxLayout;
    EKView = ui::Named(new QTableWidget(0, 3, this), "EKView");
    EKView->setHorizontalHeaderLabels({QStringLiteral("مبلغ - ريال"), QStringLiteral("اضافات و کسورات"), QStringLiteral("نوع مبلغ")});
    TableView = ui::Named(new QTableWidget(0, 2, this), "TableView");
    TableView->setHorizontalHeaderLabels({QStringLiteral("مبلغ - ريال"), QStringLiteral("نام صندوق")});
    // The amounts in column 0 are edit boxes set as cell widgets, so the tables' own editing is
    // off and column 1 takes the spare width. The section height leaves room for an edit box.
    for (QTableWidget* t : {EKView, TableView}) {
        t->verticalHeader()->hide();
        t->horizontalHeader()->setStretchLastSection(false);
        t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        t->setColumnWidth(0, 130);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 12);
    }
    auto* cashSide = new QVBoxLayout;
    cashSide->addWidget(caption(QStringLiteral("F2 = ارسال به کارتخوان"), this));
    cashSide->addWidget(TableView);
    auto* sumRow = new QHBoxLayout;
    L_SumOfAllPrice = ui::Named(new QLabel(QStringLiteral("0"), this), "L_SumOfAllPrice");
    EKView->setColumnWidth(2, 70);
    sumRow->addWidget(caption(QStringLiteral("جمع مبلغ وجه دريافتي :"), this));
    sumRow->addWidget(L_SumOfAllPrice);
    sumRow->addStretch(1);
    cashSide->addLayout(sumRow);
    grids->addWidget(EKView, 1);
    grids->addLayout(cashSide, 1);
    root->addLayout(grids, 1);

    // The discount and the buttons.
    auto* bottom = new QHBoxLayout;
    PTakhfif = ui::Named(new QWidget(this), "PTakhfif");
    auto* pt = new QHBoxLayout(PTakhfif);
    pt->setContentsMargins(0, 0, 0, 0);
    Ed_TakhfifPercent = ui::Named(new QDoubleSpinBox(PTakhfif), "Ed_TakhfifPercent");
    Ed_TakhfifPercent->setRange(0, 100);
    Ed_TakhfifPercent->setSingleStep(0.5);
    Ed_TakhfifPercent->setDecimals(2);
    B_TakhfifPercent = ui::Named(new QToolButton(PTakhfif), "B_TakhfifPercent");
    B_TakhfifPercent->setText(QStringLiteral("%"));
    Ed_Takhfif = amountBox(PTakhfif, "Ed_Takhfif", false);
    pt->addWidget(caption(QStringLiteral("تخفيف فاکتور (F6):"), PTakhfif));
    pt->addWidget(Ed_TakhfifPercent);
    pt->addWidget(B_TakhfifPercent);
    pt->addWidget(Ed_Takhfif);
    bottom->addWidget(PTakhfif);
    bottom->addStretch(1);
    B_Sodor = ui::Named(new QPushButton(QStringLiteral("صدور فاکتور و وجه (F5)"), this), "B_Sodor");
    B_Back = ui::Named(new QPushButton(QStringLiteral("برگشت به فاکتور (Esc)"), this), "B_Back");
    for (QPushButton* b : {B_Sodor, B_Back}) {
        // QDialog presses an auto-default button on Enter. Here Enter walks through the boxes, so
        // neither button may react to it by itself.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    root->addLayout(bottom);

    connect(B_Sodor, &QPushButton::clicked, this, [this] { Issue(); });
    connect(B_Back, &QPushButton::clicked, this, &TFR_VajhFactor::Back);
    connect(B_Cheqe, &QPushButton::clicked, this, &TFR_VajhFactor::ChequeClick);
    connect(B_Porsant, &QToolButton::clicked, this, &TFR_VajhFactor::CalcPorsant);
    connect(B_TakhfifPercent, &QToolButton::clicked, this, &TFR_VajhFactor::DiscountPercentClick);
    // Writes the discount with its signals blocked and recalculates once. postedDiscount_ stays as
    // it was, so the cash rows are not refitted while the percent is still being changed; that
    // waits for DiscountChanged.
    connect(Ed_TakhfifPercent, &QDoubleSpinBox::valueChanged, this, [this](double p) {
        const Currency percent = Currency::FromDouble(p);
        const QSignalBlocker quiet(Ed_Takhfif);
        Ed_Takhfif->SetValue(percent > Currency() ? percentOf(Ed_TotKalaPrice->Value(), percent) : Currency());
        recalcPayable();
    });
    connect(Ed_Takhfif, &QLineEdit::textEdited, this, [this] { recalcPayable(); });
    // Comparing with postedDiscount_ keeps a mere pass of the focus, or leaving the box after
    // Enter has already posted the amount, from refitting the cash rows a second time. Before the
    // first show nothing is posted.
    connect(Ed_Takhfif, &QLineEdit::editingFinished, this, [this] {
        if (Ed_Takhfif->text().trimmed().isEmpty())
            Ed_Takhfif->SetValue(Currency());
        if (shown_ && Discount() != postedDiscount_)
            DiscountChanged();
    });
    // The goods total is read-only for the user, so this follows a value set from code. Before the
    // first show only the payable is updated, since recalcRemainder returns early then.
    connect(Ed_TotKalaPrice, &QLineEdit::textChanged, this, [this] { recalcPayable(); });
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so
    // clearing the box from code leaves percent and amount alone.
    connect(Co_MarketMan, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!Co_MarketMan->HasChoice() || !MsMarketMan.Active())
            return;
        // The list query is also the source of the default percent, so it is moved to the chosen
        // person's row before the field is read.
        if (!MsMarketMan.Locate(u"P_Code", {Co_MarketMan->KeyValue()}))
            return;
        const double def = MsMarketMan.FieldByName(u"P_MarketManDefValue").AsFloat();
        if (def > 0) {
            // The cast cuts the fraction, so a default of 7.5 gives 7, and the spin box holds the
            // result within 0 to 100. A default of zero or less leaves the present percent and
            // amount standing.
            Ed_PorsantPercent->setValue(int(def));
            CalcPorsant();
        }
    });
    for (QWidget* w : {static_cast<QWidget*>(Co_MarketMan), static_cast<QWidget*>(Ed_PorsantPercent),
                       static_cast<QWidget*>(Cx_PorsantPrice), static_cast<QWidget*>(Co_MessangerMan),
                       static_cast<QWidget*>(Ed_TakhfifPercent), static_cast<QWidget*>(Ed_Takhfif)})
        w->installEventFilter(this);

    // Creation: the marketer and courier panels by the options, the tabs.
    readOptions();
    // Needs the switches readOptions has just loaded. In RAVUDU the options row decides; in the
    // other application the cashier context does.
    const bool marketers = IsRavudu() ? marketManActive_ : PosCashierContext.IsMarketManActiveInStore;
    PVisitor->setVisible(marketers);
    if (marketers)
        TryDatabase(kWho, {}, [&] {
            MsMarketMan.SetConnection(&FDM1->MSConnection1);
            MsMarketMan.SetSQL(QStringLiteral("SELECT P_Code, P_Name, P_MarketManDefValue FROM dbo.Personnel "
                                              "WHERE P_IsActice AND P_IsMarketMan ORDER BY P_Code"));
            MsMarketMan.Open();
        });
    Co_MarketMan->SetListSource(&MsMarketMan, QStringLiteral("P_Code"), QStringLiteral("P_Name"),
                                {{QStringLiteral("P_Name"), QStringLiteral("نام بازارياب")},
                                 {QStringLiteral("P_Code"), QStringLiteral("کد بازارياب")}});
    // Index -1 means no choice, so the first person in the list is not taken as the marketer by
    // accident; MarketMan then returns an empty string.
    Co_MarketMan->setCurrentIndex(-1);
    // Couriers exist in RAVUDU only. Otherwise the query stays closed, the list has nothing to
    // offer and the courier tab is hidden.
    const bool couriers = IsRavudu() && messengerActive_;
    if (couriers)
        TryDatabase(kWho, {}, [&] {
            MsMessanger.SetConnection(&FDM1->MSConnection1);
            MsMessanger.SetSQL(QStringLiteral("SELECT P_Code, P_Name FROM dbo.Personnel WHERE P_IsActice AND P_IsMessenger "
                                              "ORDER BY P_Code"));
            MsMessanger.Open();
        });
    Co_MessangerMan->SetListSource(&MsMessanger, QStringLiteral("P_Code"), QStringLiteral("P_Name"),
                                   {{QStringLiteral("P_Name"), QStringLiteral("نام مامور پيک")},
                                    {QStringLiteral("P_Code"), QStringLiteral("کد")}});
    Co_MessangerMan->setCurrentIndex(-1);
    Pages->setTabVisible(0, couriers);
    Pages->setTabVisible(1, FDM1 && FDM1->MyCreditCard != nullptr);
    // The points tab starts hidden and does not count in the choice of the first tab or in whether
    // the pages are shown at all.
    Pages->setTabVisible(2, false);
    // Makes the first visible tab current, so that the pages do not open on a hidden one.
    for (int i = 0; i < 3; ++i)
        if (Pages->isTabVisible(i)) {
            Pages->setCurrentIndex(i);
            break;
        }
    Pages->setVisible(couriers || Pages->isTabVisible(1));
}

TFR_VajhFactor::~TFR_VajhFactor()
{
    // The boxes going with the form (a focused one says it was left) reach the form no more;
    // the lookups go before the queries they list.
    for (QObject* c : findChildren<QObject*>())
        c->disconnect(this);
    // Deleting a child widget directly also takes it out of its parent's child list, so the form's
    // own destruction does not delete it again.
    delete Co_MarketMan;
    delete Co_MessangerMan;
}

void TFR_VajhFactor::readOptions()
{
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        // The left join keeps the row of the first table when the store options have none, and
        // coalesce turns a switch that was not set into off.
        q.SetSQL(QStringLiteral(
            "SELECT o.S_DefCode, o.SC_DefCode, o.CH_DefCode, coalesce(o.IsMarketManActiveInRavudu, false) AS M, "
            "coalesce(o.IsMessengerActiveInRavudu, false) AS P, s.D_Sandogh, s.D_Cheqe "
            "FROM dbo.Options_Ravudu o LEFT JOIN dbo.Options_Store s ON s.R_ID = 1 WHERE o.R_ID = 1"));
        q.Open();
        // Without an options row the codes and switches keep the values they had.
        if (q.IsEmpty())
            return;
        S_DefCode = q.FieldByName(u"S_DefCode").AsString().trimmed();
        SC_DefCode = q.FieldByName(u"SC_DefCode").AsString().trimmed();
        CH_DefCode = q.FieldByName(u"CH_DefCode").AsString().trimmed();
        marketManActive_ = q.FieldByName(u"M").AsBoolean();
        messengerActive_ = q.FieldByName(u"P").AsBoolean();
        D_Sandogh = q.FieldByName(u"D_Sandogh").AsString().trimmed();
        D_Cheqe = q.FieldByName(u"D_Cheqe").AsString().trimmed();
    });
}

// A blank code clears the choice instead of looking for a person with an empty code.
void TFR_VajhFactor::SetMarketMan(const QString& pCode)
{
    if (pCode.trimmed().isEmpty())
        Co_MarketMan->setCurrentIndex(-1);
    else
        Co_MarketMan->SetKeyValue(pCode.trimmed());
}

QString TFR_VajhFactor::MarketMan() const
{
    return Co_MarketMan->HasChoice() ? Co_MarketMan->KeyValue().toString().trimmed() : QString();
}

QString TFR_VajhFactor::MessangerMan() const
{
    return Co_MessangerMan->HasChoice() ? Co_MessangerMan->KeyValue().toString().trimmed() : QString();
}

int TFR_VajhFactor::ShowModal()
{
    ui::CentreInWorkArea(this);
    return ui::ExecModal(*this);
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window, and must not reload the grids over typed amounts. shown_ is set before FormShow because
// recalcRemainder does nothing while it is false.
void TFR_VajhFactor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous() && !shown_) {
        shown_ = true;
        FormShow();
    }
}

// QList::value gives a null pointer for a row outside the list, so callers must test the result
// before using it.
ui::CurrencyEdit* TFR_VajhFactor::CashAmount(int row) const { return cashEdits_.value(row); }
ui::CurrencyEdit* TFR_VajhFactor::AdjAmount(int row) const { return adjEdits_.value(row); }

// The code of the walk-in customer comes from the options row in RAVUDU and from the cashier
// context otherwise. checkBeforeIssue uses the answer to choose its refusal.
bool TFR_VajhFactor::walkIn() const
{
    const QString code = FR_GuyCode.trimmed();
    return code == (IsRavudu() ? SC_DefCode : PosCashierContext.WalkInCustomer.trimmed());
}

// ---- Showing

void TFR_VajhFactor::FormShow()
{
    ApplyDefaultGridStyle(this);
    Cx_PassUser->setLayoutDirection(Qt::LeftToRight);
    // ChequeClick refuses to open the cheque dialog while this account code is empty. Which
    // options field supplies it depends on the application.
    CheqeAccCode = IsRavudu() ? CH_DefCode : D_Cheqe;
    const bool cheques = IsRavudu() ? PosCashierContext.Can(TCapability::R_ReceiveCheques)
                                    : PosCashierContext.Can(TCapability::P_ReceiveCheques);
    B_Cheqe->setEnabled(cheques);
    PCheqe->setVisible(cheques);
    // Taken before anything is reloaded, because refreshHeader recalculates the remainder and
    // overwrites this box.
    const Currency stillToPay = Ed_Mandeh->Value();
    // Holds back the recalculation that the cash boxes' textChanged would start while rows are
    // still being added. It is lifted once the grids are complete, and the recalcPayable further
    // down brings all totals up to date in one go.
    recalcQuiet_ = true;
    fillAdjustments();
    fillCash();
    refreshHeader();
    L_CheqeCount->setText(chequeCount());
    // With adjustments the cash stays empty for now: Enter on the last adjustment row carries the
    // remainder into the first cash row. Without them the grid is hidden and the default cash row
    // gets the amount still to pay at once.
    if (!adj_.isEmpty()) {
        EKView->show();
        EKView->setCurrentCell(0, 0);
        adjEdits_.first()->setFocus();
    } else {
        EKView->hide();
        if (!cashEdits_.isEmpty()) {
            cashEdits_[DefaultCashRowIndex]->SetValue(stillToPay);
            TableView->setCurrentCell(0, 0);
            cashEdits_.first()->setFocus();
        }
    }
    recalcQuiet_ = false;
    // A discount already in the box at opening counts as posted, so leaving the box unchanged does
    // not alter the cash rows.
    postedDiscount_ = Discount();
    // A caller that hid or disabled the discount box means the whole discount, so that state moves
    // to the panel and the box itself is switched on again. isHidden tells an explicit hide and
    // does not depend on whether the parents are visible.
    PTakhfif->setVisible(!Ed_Takhfif->isHidden());
    PTakhfif->setEnabled(Ed_Takhfif->isEnabled());
    Ed_Takhfif->setVisible(true);
    Ed_Takhfif->setEnabled(true);
    recalcPayable();
    // Balance and points belong to an identified party, so both are skipped for the walk-in
    // customer of the cashier context. They run last because they only add to a form that is
    // already filled.
    if (FR_GuyCode.trimmed() != PosCashierContext.WalkInCustomer.trimmed()) {
        previousBalance();
        preparePoints();
    }
}

// Re-reads the cheque and credit sums stored on the temporary receipt header, taking zero for both
// when there is no such row, and then recalculates the remainder. ChequeClick calls it after the
// cheque dialog has closed.
void TFR_VajhFactor::refreshHeader()
{
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT Sum_Cheqe, Sum_Credit FROM dbo.TmpHVajh WHERE Id_Vajh = :Id"));
        q.ParamByName(u"Id").SetAsInteger(FR_TmpVajhID);
        q.Open();
        Ed_SumCheqe->SetValue(q.IsEmpty() ? Currency() : q.FieldByName(u"Sum_Cheqe").AsCurrency());
        Cx_SumCredit->SetValue(q.IsEmpty() ? Currency() : q.FieldByName(u"Sum_Credit").AsCurrency());
    });
    recalcRemainder();
}

// Counts the lines of kind 1, whereas the cash lines written on issue are of kind 0. If the query
// fails the text stays 0.
QString TFR_VajhFactor::chequeCount()
{
    QString n = QStringLiteral("0");
    TryDatabase(kWho, {}, [&] {
        n = FDM1->MSConnection1
                .ExecuteValue(QStringLiteral("SELECT count(V_SysNo) FROM dbo.TmpDVajh WHERE V_Id = $1 AND V_Kind = '1'"),
                              {FR_TmpVajhID})
                .toString();
    });
    return n;
}

// Both values are amounts with decimals, and the result is rounded to whole rials. For example
// 1,250,000 at 7.5 percent gives 93,750.
Currency TFR_VajhFactor::percentOf(const Currency& base, const Currency& percent) const
{
    return (base * percent / 100).RoundedToRial();
}

// Lists additions before deductions. Within each kind the items already stored on the temporary
// invoice come first with their stored amounts, followed by the active items not on it yet. Each
// kind has its own TryDatabase, so the deductions are still attempted when reading the additions
// fails.
void TFR_VajhFactor::fillAdjustments()
{
    // The lists are emptied before the rows go, because the table owns the edit boxes and the
    // lists would otherwise keep pointers to boxes it has dropped.
    adj_.clear();
    adjEdits_.clear();
    EKView->setRowCount(0);
    const Currency goods = Ed_TotKalaPrice->Value();
    for (const bool addition : {true, false}) {
        TryDatabase(kWho, {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT o.OU_Id, o.OU_Def_Desc, t.OU_Price, t.OU_DefValue, t.OU_DefKind "
                                    "FROM dbo.TmpFOU t JOIN dbo.OU o ON o.OU_Id = t.OU_Id "
                                    "WHERE o.OU_Kind = :Kind AND t.H_Id = :ID AND o.OU_Use_Type = 1 ORDER BY t.RowID"));
            q.ParamByName(u"Kind").SetAsBoolean(addition);
            q.ParamByName(u"ID").SetAsInteger(FR_TmpHFID);
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                addAdjRow({q.FieldByName(u"OU_Id").AsInteger(), q.FieldByName(u"OU_Def_Desc").AsString(), addition,
                           q.FieldByName(u"OU_DefValue").AsCurrency(), q.FieldByName(u"OU_DefKind").AsString()},
                          q.FieldByName(u"OU_Price").AsCurrency());
            q.Close();
            q.SetSQL(QStringLiteral("SELECT OU_Id, OU_Def_Desc, OU_AutoCalc, OU_DefPercent, OU_DefPrice FROM dbo.OU "
                                    "WHERE OU_IsActive AND OU_Use_Type = 1 AND OU_Kind = :Kind "
                                    "AND OU_Id NOT IN (SELECT OU_Id FROM dbo.TmpFOU WHERE H_Id = :ID) ORDER BY OU_Id"));
            q.ParamByName(u"Kind").SetAsBoolean(addition);
            q.ParamByName(u"ID").SetAsInteger(FR_TmpHFID);
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                Currency amount;
                // Only items marked for automatic calculation get a proposed amount; others start
                // at zero. A positive percent is taken from the goods total, not from the payable,
                // so 9 percent of 2,000,000 proposes 180,000. With a percent of zero or less the
                // fixed price is used.
                if (q.FieldByName(u"OU_AutoCalc").AsBoolean()) {
                    const Currency percent = q.FieldByName(u"OU_DefPercent").AsCurrency();
                    amount = percent <= Currency() ? q.FieldByName(u"OU_DefPrice").AsCurrency() : percentOf(goods, percent);
                }
                addAdjRow({q.FieldByName(u"OU_Id").AsInteger(), q.FieldByName(u"OU_Def_Desc").AsString(), addition,
                           Currency(), QStringLiteral("P")},
                          amount);
            }
        });
    }
}

// Table row, adj_ and adjEdits_ must grow together, since the sums, the key handling and
// saveAdjustments find a row's data by the same index in all three.
void TFR_VajhFactor::addAdjRow(const TAdjRow& r, const Currency& amount)
{
    const int row = EKView->rowCount();
    EKView->insertRow(row);
    adj_.append(r);
    auto* e = new ui::CurrencyEdit(EKView);
    e->SetDecimals(0);
    e->setObjectName(QStringLiteral("EKPrice%1").arg(row));
    e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    // Set before the signals are connected, so filling the grid does not count as a change by the
    // user.
    e->SetValue(amount);
    EKView->setCellWidget(row, 0, e);
    EKView->setItem(row, 1, new QTableWidgetItem(r.desc));
    EKView->setItem(row, 2, new QTableWidgetItem(r.addition ? QStringLiteral("اضافه") : QStringLiteral("کسر")));
    adjEdits_.append(e);
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this] { adjustmentsChanged(); });
    // Text that is no number is tolerated while typing, where the sums count it as zero. On
    // leaving the box it is reported and replaced by zero.
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
        if (!e->TryValue()) {
            ShowMsg(kMsgRVFBadNumber);
            e->SetValue(Currency());
        }
        adjustmentsChanged();
    });
}

void TFR_VajhFactor::fillCash()
{
    cash_.clear();
    cashEdits_.clear();
    TableView->setRowCount(0);
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        const QString def = IsRavudu() ? S_DefCode : D_Sandogh;
        q.SetSQL(QStringLiteral("SELECT Acc_Code, Acc_Name FROM dbo.Accounting_Code WHERE Acc_Code = :Def"));
        q.ParamByName(u"Def").SetAsString(def);
        q.Open();
        // The default account is added first and so takes row 0 when it is found. The remaining
        // desks follow in order of their account codes.
        if (!q.IsEmpty())
            addCashRow({q.FieldByName(u"Acc_Name").AsString().trimmed(), q.FieldByName(u"Acc_Code").AsString().trimmed()});
        q.Close();
        // RAVUDU lists the other cash desks without asking; in the other application the cashier
        // needs the right to receive into them.
        const bool others = IsRavudu() || PosCashierContext.Can(TCapability::P_ReceiveOther);
        if (!others)
            return;
        // Leaves out the default account, which is already listed. IS DISTINCT FROM is used
        // because a plain inequality with a null default would be null for every row and return no
        // desks at all.
        q.SetSQL(QStringLiteral("SELECT Cs_AccCode, Cs_Alias FROM dbo.CashSandogh WHERE Cs_IsActive "
                                "AND Cs_AccCode IS DISTINCT FROM nullif(:Def, '') ORDER BY Cs_AccCode"));
        q.ParamByName(u"Def").SetAsString(def);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            addCashRow({q.FieldByName(u"Cs_Alias").AsString().trimmed(), q.FieldByName(u"Cs_AccCode").AsString().trimmed()});
    });
}

// Keeps table row, cash_ and cashEdits_ at the same index, on which saving, the terminal and the
// key handling rely.
void TFR_VajhFactor::addCashRow(const TCashRow& r)
{
    const int row = TableView->rowCount();
    TableView->insertRow(row);
    cash_.append(r);
    auto* e = new ui::CurrencyEdit(TableView);
    e->SetDecimals(0);
    e->setObjectName(QStringLiteral("ViewPrice%1").arg(row));
    e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    e->SetValue(Currency());
    TableView->setCellWidget(row, 0, e);
    TableView->setItem(row, 1, new QTableWidgetItem(r.name));
    cashEdits_.append(e);
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this, e] { cashChanged(e); });
    // textChanged also reports amounts set from code, such as the remainder filled in by plus,
    // where textEdited reports typing only. While FormShow fills the grid the quiet flag holds
    // this back.
    connect(e, &QLineEdit::textChanged, this, [this, e] {
        if (!recalcQuiet_)
            recalcRemainder();
        Q_UNUSED(e);
    });
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
        if (!e->TryValue()) {
            ShowMsg(kMsgRVFBadNumber);
            e->SetValue(Currency());
        }
        recalcRemainder();
    });
}

// ---- Amounts

Currency TFR_VajhFactor::SumOfAllPrice() const
{
    // Text that cannot be read as a number yet counts as zero, so the totals stay usable in the
    // middle of typing.
    Currency s;
    for (ui::CurrencyEdit* e : cashEdits_)
        s += e->TryValue().value_or(Currency());
    return s;
}

// Only amounts above zero count, in line with saveAdjustments, which stores no other rows. The
// payable therefore agrees with what is written.
Currency TFR_VajhFactor::SumOfEzafatFactor() const
{
    Currency s;
    for (int i = 0; i < adj_.size(); ++i) {
        const Currency v = adjEdits_[i]->TryValue().value_or(Currency());
        if (adj_[i].addition && v > Currency())
            s += v;
    }
    return s;
}

Currency TFR_VajhFactor::SumOfKosoratFactor() const
{
    Currency s;
    for (int i = 0; i < adj_.size(); ++i) {
        const Currency v = adjEdits_[i]->TryValue().value_or(Currency());
        if (!adj_[i].addition && v > Currency())
            s += v;
    }
    return s;
}

Currency TFR_VajhFactor::Discount() const { return Ed_Takhfif->TryValue().value_or(Currency()); }

// For goods of 1,000,000, additions of 90,000, deductions of 40,000 and a discount of 50,000 the
// payable is 1,000,000. The result may fall below zero here; callers decide what to do then, and
// checkBeforeIssue refuses it.
void TFR_VajhFactor::recalcPayable()
{
    Cx_Koll_ = Ed_TotKalaPrice->Value() + SumOfEzafatFactor() - (SumOfKosoratFactor() + Discount());
    Cx_Koll->SetValue(Cx_Koll_);
    recalcRemainder();
}

void TFR_VajhFactor::recalcRemainder()
{
    // Until the first show the remainder box keeps the value it was given, which FormShow reads as
    // the amount still to pay.
    if (!shown_)
        return;
    const Currency sum = SumOfAllPrice();
    L_SumOfAllPrice->setText(CurrToGroupedStr(sum));
    // With a payable of 1,000,000, cheques of 300,000, cash of 500,000, no card credit and 50,000
    // from points, 150,000 remains. A negative result is change due to the customer.
    Mandeh_ = Cx_Koll_ - (Ed_SumCheqe->Value() + sum + Cx_SumCredit->Value() + edtSumOfPointDiscount->Value());
    {
        const QSignalBlocker quiet(Ed_Mandeh);
        Ed_Mandeh->SetValue(Mandeh_);
    }
    // One colour each for settled, still to pay and overpaid, so the state can be told from the
    // box without reading the sign.
    const QColor c = Mandeh_ == Currency() ? QColor(0x80, 0x00, 0x40)
                     : Mandeh_ > Currency() ? QColor(0x00, 0x00, 0x80)
                                            : QColor(0x80, 0x80, 0x80);
    QPalette p = Ed_Mandeh->palette();
    p.setColor(QPalette::Text, c);
    Ed_Mandeh->setPalette(p);
}

void TFR_VajhFactor::adjustmentsChanged()
{
    if (recalcQuiet_)
        return;
    recalcPayable();
    if (Cx_Koll_ < Currency())
        ShowMsg(kMsgRVFPayableBelowZero);
    else if (!PVisitor->isHidden())
        CalcPorsant();
}

void TFR_VajhFactor::cashChanged(ui::CurrencyEdit* e)
{
    Q_UNUSED(e);
    recalcRemainder();
}

// Called when a new discount is final: on Enter, on the percent button, or on leaving the box with
// a changed amount. It rejects a discount that makes the payable negative and otherwise adapts the
// default cash row.
void TFR_VajhFactor::DiscountChanged()
{
    // Recorded before a message can open. The message takes the focus from the discount box, whose
    // editingFinished would otherwise find an unposted amount and start this method again.
    postedDiscount_ = Discount();
    recalcPayable();
    if (Cx_Koll_ < Currency()) {
        ShowMsg(kMsgRVFDiscountBelowZero);
        Ed_Takhfif->SetValue(Currency());
        postedDiscount_ = Currency();
        recalcPayable();
        Ed_Takhfif->setFocus();
        Ed_Takhfif->selectAll();
        return;
    }
    if (cashEdits_.isEmpty())
        return;
    ui::CurrencyEdit* def = cashEdits_[DefaultCashRowIndex];
    const Currency d = def->TryValue().value_or(Currency());
    // Equality means the default row holds all of the cash, so it simply takes the new payable.
    // For goods of 1,000,000 and a discount of 100,000 it becomes 900,000.
    if (d == SumOfAllPrice())
        def->SetValue(Cx_Koll_);
    else if (d >= Discount())
        def->SetValue(d - Discount());
    else
        ShowMsg(kMsgRVFDiscountRows);
    recalcRemainder();
}

void TFR_VajhFactor::DiscountPercentClick()
{
    const Currency percent = Currency::FromDouble(Ed_TakhfifPercent->value());
    {
        // The blocker ends with this block, before DiscountChanged runs, so signals from the box
        // work again from there on.
        const QSignalBlocker quiet(Ed_Takhfif);
        Ed_Takhfif->SetValue(percent > Currency() ? percentOf(Ed_TotKalaPrice->Value(), percent) : Currency());
    }
    DiscountChanged();
    Ed_Takhfif->setFocus();
}

void TFR_VajhFactor::CalcPorsant()
{
    const Currency goods = Ed_TotKalaPrice->Value();
    const int percent = Ed_PorsantPercent->value();
    // The commission is based on the goods after the discount: 1,000,000 less 100,000 at 5 percent
    // gives 45,000. With no goods or a percent of zero, an amount typed by hand is left as it is.
    if (goods > Currency() && percent > 0) {
        Cx_PorsantPrice->SetValue(((goods - Discount()) * percent / 100).RoundedToRial());
        // Focus moves only on a visible form, so a calculation made before showing does not
        // disturb the starting focus.
        if (isVisible())
            Cx_PorsantPrice->setFocus();
    }
}

// Adds the remainder to one cash row so that the invoice comes out even. With 200,000 in the row
// and a remainder of -50,000 the row becomes 150,000; with only 30,000 in it the row stays
// unchanged, because it would turn negative.
void TFR_VajhFactor::PlusOnCashRow(int row)
{
    ui::CurrencyEdit* e = cashEdits_.value(row);
    if (!e)
        return;
    // Mandeh_ is refreshed first, so the correction starts from the amounts now in the boxes.
    recalcRemainder();
    const Currency a = e->TryValue().value_or(Currency());
    const Currency r = Mandeh_;
    if (r > Currency())
        e->SetValue(a + r);
    else if (a > Currency() && a >= -r)
        e->SetValue(a + r);
    recalcRemainder();
}

void TFR_VajhFactor::SendRowToTerminal(int row)
{
    ui::CurrencyEdit* e = cashEdits_.value(row);
    if (!e)
        return;
    // The row is marked and coloured only when the terminal call reports success. The colour goes
    // on the edit box and on the name cell, as the box covers its own cell.
    if (SendPaymentRowToTerminal(cash_[row].accCode, e->TryValue().value_or(Currency()), AppName, PosCashierContext.ChCode)) {
        cash_[row].check = true;
        e->setStyleSheet(QStringLiteral("background-color: %1").arg(kCheckedRow.name()));
        if (QTableWidgetItem* it = TableView->item(row, 1))
            it->setBackground(kCheckedRow);
    }
}

// ---- The previous balance

void TFR_VajhFactor::previousBalance()
{
    // The procedure's return value picks the outcome: 0 brings both sums, -1 an unknown party, and
    // anything else a general error. The sums are read for 0 only and stay zero otherwise.
    int status = 0;
    Currency bedeh, bestan;
    if (!TryDatabase(kWho, kMsgRVFDbError, [&] {
            db::StoredProc sp(&FDM1->MSConnection1);
            sp.SetStoredProcName(QStringLiteral("usp_Guy_ReView;1"));
            sp.ParamByName(u"Guy_Code").SetAsString(FR_GuyCode.trimmed());
            sp.ExecProc();
            status = sp.ReturnValue().toInt();
            if (status == 0) {
                bedeh = sp.ParamByName(u"_SumBedeh").AsCurrency();
                bestan = sp.ParamByName(u"_SumBestan").AsCurrency();
            }
        }))
        return;
    auto show = [this](const Currency& c, const QString& mark) {
        L_SH_MANDE->setText(QStringLiteral("ريال ") + CurrToGroupedStr(c.RoundedToRial()));
        Tashkhis->setText(mark);
    };
    if (status == -1) {
        ShowMsg(kMsgRVFBadGuy);
        show(Currency(), {});
    } else if (status != 0)
        ShowMsg(kMsgRVFDbError);
    else if (bedeh > bestan)
        show(bedeh - bestan, QStringLiteral("بد"));
    else if (bestan > bedeh)
        show(bestan - bedeh, QStringLiteral("بس"));
    else
        show(Currency(), {});
}

// ---- Term cheques

void TFR_VajhFactor::ChequeClick()
{
    // F7 calls this method directly, so the disabled or hidden state of the button has to be
    // tested here as well.
    if (!B_Cheqe->isEnabled() || PCheqe->isHidden())
        return;
    if (CheqeAccCode.isEmpty()) {
        ShowMsg(kMsgRVFNoChequeAccount);
        return;
    }
    TFR_VajhModati d(this);
    d.FR_TmpVajhID = FR_TmpVajhID;
    d.FR_BestanCodeTarafHesab = FR_BestanCodeTarafHesab;
    d.L_CheqeAcc->setText(CheqeAccCode);
    d.ShowModal();
    // The cheque dialog works on the same temporary receipt, so the stored sums are read again
    // however it was closed, and the remainder follows.
    refreshHeader();
    L_CheqeCount->setText(d.Count());
}

// ---- The issue and Back

bool TFR_VajhFactor::checkBeforeIssue()
{
    // Moving the focus makes the box being edited finish first: its editingFinished replaces bad
    // text and posts a changed discount. F5 can arrive with the cursor still in a box, and the
    // checks below need the final amounts.
    B_Sodor->setFocus();
    recalcPayable();
    if (Cx_Koll_ <= Currency()) {
        ShowMsg(kMsgRVFPayableBelowZero);
        return false;
    }
    // A limit of zero means no limit, and the test applies to RAVUDU only. At a limit of 10
    // percent on goods of 1,000,000, a discount of 100,000 passes and 100,001 is refused.
    if (IsRavudu() && PosCashierContext.Max_FreeOf_Kala > 0
        && Discount() > percentOf(Ed_TotKalaPrice->Value(), Currency(PosCashierContext.Max_FreeOf_Kala))) {
        ShowMsg(kMsgRVFDiscountLimit);
        Ed_TakhfifPercent->setFocus();
        return false;
    }
    if (Mandeh_ == Currency())
        return true;
    if (Mandeh_ < Currency()) {
        // Change due: asked for every party.
        PlayBeep(3300, 50);
        const Currency change = -Mandeh_;
        ui::CurrencyEdit* def = cashEdits_.value(DefaultCashRowIndex);
        const Currency d = def ? def->TryValue().value_or(Currency()) : Currency();
        // Change can only come out of the default cash row. With a payable of 900,000 and
        // 1,000,000 in that row, the change is 100,000 and a yes lowers the row to 900,000, which
        // settles the invoice exactly. If the row holds less than the change, the cashier must
        // correct the amounts.
        if (def && d >= change) {
            if (AskMsg(RVFChangeQuestion(change), mtConfirmation, {mbYes, mbNo}) != mrYes) {
                TableView->setCurrentCell(DefaultCashRowIndex, 1);
                TableView->setFocus();
                return false;
            }
            def->SetValue(d - change);
            recalcRemainder();
            return true;
        }
        ShowMsg(RVFChangeRefusal(change));
        TableView->setCurrentCell(DefaultCashRowIndex, 0);
        if (def)
            def->setFocus();
        return false;
    }
    // Still to pay: the walk-in customer (and in RAVUDU a user without position 20) must
    // settle in full; anyone else may not leave the invoice partly unpaid either.
    const bool full = walkIn() || (IsRavudu() && !PosCashierContext.Can(TCapability::R_UnsettledInvoice));
    // Both outcomes refuse the issue; the flag only selects the message and whether the cursor
    // goes to the first cash row.
    if (full) {
        PlayBeep(3300, 50);
        ShowMsg(RVFGoodsTotalText(Ed_TotKalaPrice->Value()));
        TableView->setCurrentCell(0, 0);
        if (!cashEdits_.isEmpty())
            cashEdits_.first()->setFocus();
        return false;
    }
    ShowMsg(kMsgRVFUnpaidTax);
    return false;
}

// Builds the list of steps and runs it as one chain. Each table is cleared for its temporary id
// before rows are inserted, so saving again replaces the earlier rows. Cash lines hang on
// FR_TmpVajhID and adjustments on FR_TmpHFID. The steps point at the operation constants at the
// top, which live as long as the program.
bool TFR_VajhFactor::saveAdjustments(bool withCash)
{
    QList<TOpStep> steps;
    if (withCash) {
        // RAVUDU stamps the cash lines with the time of issue; the other application uses the
        // receipt date it was given. One value serves all lines and their descriptions.
        const QDateTime date = IsRavudu() ? sys::Clock::Now() : FR_TmpVajhDate;
        steps.append({&kDelCashLines, TRecord{{QStringLiteral("TmpID"), FR_TmpVajhID}}});
        for (int i = 0; i < cash_.size(); ++i) {
            const Currency v = cashEdits_[i]->TryValue().value_or(Currency());
            // Rows without a positive amount leave no line: 500,000, 0 and 200,000 in three rows
            // give one delete and two inserts.
            if (v <= Currency())
                continue;
            steps.append({&kCashLine,
                          TRecord{{QStringLiteral("V_Id"), FR_TmpVajhID},
                                  {QStringLiteral("V_Price"), QVariant::fromValue(v)},
                                  {QStringLiteral("V_Date"), date},
                                  {QStringLiteral("V_Desc"), QStringLiteral("دريافت نقدي از ") + cash_[i].name + u' '
                                                                 + QStringLiteral("در تاريخ (") + DateToFarsiStr(date) + u')'},
                                  {QStringLiteral("Se_Acc"), FR_BestanCodeTarafHesab},
                                  {QStringLiteral("Dt_Acc"), cash_[i].accCode}}});
        }
    }
    steps.append({&kDelAdjustments, TRecord{{QStringLiteral("TmpID"), FR_TmpHFID}}});
    // The points discount first, under the first active item of use type 4 (-1 without one).
    const Currency points = edtSumOfPointDiscount->Value();
    if (points > Currency()) {
        // The id also stays -1 when the lookup itself fails, and the step is still added with it.
        int ouId = -1;
        TryDatabase(kWho, {}, [&] {
            const QVariant v = FDM1->MSConnection1.ExecuteValue(
                QStringLiteral("SELECT OU_Id FROM dbo.OU WHERE OU_Use_Type = 4 AND OU_IsActive ORDER BY OU_Id LIMIT 1"), {});
            if (!v.isNull())
                ouId = v.toInt();
        });
        steps.append({&kAdjustment, TRecord{{QStringLiteral("Tmp_Id"), FR_TmpHFID},
                                            {QStringLiteral("OU_Id"), ouId},
                                            {QStringLiteral("OU_Price"), QVariant::fromValue(points)},
                                            {QStringLiteral("OU_SanadDesc"), QStringLiteral("تبدیل امتیاز به تخفیف")},
                                            {QStringLiteral("OU_DefKind"), QString()},
                                            {QStringLiteral("OU_DefValue"), QVariant()},
                                            {QStringLiteral("NPointID"), ScoreToDis_NPointID},
                                            {QStringLiteral("SUsedPoint"), ScoreToDis_UsedPoints}}});
    }
    for (int i = 0; i < adj_.size(); ++i) {
        const Currency v = adjEdits_[i]->TryValue().value_or(Currency());
        if (v <= Currency())
            continue;
        // Ordinary adjustments pass null for the two points arguments, which only the points
        // discount above fills.
        steps.append({&kAdjustment, TRecord{{QStringLiteral("Tmp_Id"), FR_TmpHFID},
                                            {QStringLiteral("OU_Id"), adj_[i].ouId},
                                            {QStringLiteral("OU_Price"), QVariant::fromValue(v)},
                                            {QStringLiteral("OU_SanadDesc"), adj_[i].desc},
                                            {QStringLiteral("OU_DefKind"), adj_[i].defKind},
                                            {QStringLiteral("OU_DefValue"), QVariant::fromValue(adj_[i].defValue)},
                                            {QStringLiteral("NPointID"), QVariant()},
                                            {QStringLiteral("SUsedPoint"), QVariant()}}});
    }
    // Counted before the list is moved into the chain, since a moved-from list can no longer be
    // relied on for its size.
    const qsizetype n = steps.size();
    return ChainDone(RunOperationChain(std::move(steps), kWho), n);
}

// The dialog closes with mrOk only after the checks pass and the chain has gone through; otherwise
// it stays open with the amounts as they are, and the result is false.
bool TFR_VajhFactor::Issue()
{
    if (!checkBeforeIssue())
        return false;
    if (!saveAdjustments(true))
        return false;
    done(mrOk);
    return true;
}

// Keeps the adjustments but leaves the stored cash lines alone, as cash counts only on issue.
void TFR_VajhFactor::Back()
{
    saveAdjustments(false);
    done(mrCancel);
}

// QDialog routes the close box through reject, so closing the window that way saves the
// adjustments too. Back ends with done, which does not call reject again.
void TFR_VajhFactor::reject() { Back(); }

// ---- Keys

void TFR_VajhFactor::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F5:
        Issue();
        return;
    case Qt::Key_F6:
        // The shortcut keys test visibility themselves, because a hidden panel's boxes must not
        // receive the focus.
        if (PTakhfif->isVisible()) {
            Ed_TakhfifPercent->setFocus();
            Ed_TakhfifPercent->selectAll();
        }
        return;
    case Qt::Key_F7:
        ChequeClick();
        return;
    case Qt::Key_F8:
        if (PVisitor->isVisible()) {
            Co_MarketMan->setFocus();
            Co_MarketMan->DropDown();
        }
        return;
    case Qt::Key_F9:
        if (Pages->isTabVisible(0) && Pages->isVisible()) {
            Pages->setCurrentIndex(0);
            Co_MessangerMan->setFocus();
            Co_MessangerMan->DropDown();
        }
        return;
    case Qt::Key_Escape:
        Back();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// Sees key presses before the watched boxes do. Returning true consumes the key, so a plus is not
// typed and Enter does not reach the dialog; returning false lets the box handle it normally.
bool TFR_VajhFactor::eventFilter(QObject* o, QEvent* ev)
{
    if (ev->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    const int key = k->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Function keys and Esc are the form's wherever the focus is.
    if ((key >= Qt::Key_F5 && key <= Qt::Key_F9) || key == Qt::Key_Escape) {
        // Handled here in full and then consumed, so that an edit, spin or combo box cannot use
        // the key for itself first.
        keyPressEvent(k);
        return true;
    }
    const bool plus = key == Qt::Key_Plus && (k->modifiers() & (Qt::KeypadModifier | Qt::ShiftModifier));
    // The cast serves only to compare pointers with the list. An object that is no cash box is not
    // found, gives -1 and falls through to the tests below.
    if (const int row = int(cashEdits_.indexOf(static_cast<ui::CurrencyEdit*>(o))); row >= 0) {
        TableView->setCurrentCell(row, 0);
        if (plus || key == Qt::Key_Plus) {
            PlusOnCashRow(row);
            return true;
        }
        if (key == Qt::Key_F2) {
            SendRowToTerminal(row);
            return true;
        }
        if (enter) {
            // Enter goes down the cash rows and from the last one to the issue button, so a whole
            // settlement can be keyed in without the mouse.
            if (row == cashEdits_.size() - 1)
                B_Sodor->setFocus();
            else
                cashEdits_[row + 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Down && row + 1 < cashEdits_.size()) {
            cashEdits_[row + 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Up && row > 0) {
            cashEdits_[row - 1]->setFocus();
            return true;
        }
        return false;
    }
    if (const int row = int(adjEdits_.indexOf(static_cast<ui::CurrencyEdit*>(o))); row >= 0) {
        EKView->setCurrentCell(row, 0);
        // Delete empties the whole amount instead of one character, and the totals follow at once
        // because SetValue from code does not raise textEdited.
        if (key == Qt::Key_Delete) {
            adjEdits_[row]->SetValue(Currency());
            adjustmentsChanged();
            return true;
        }
        if (enter) {
            adjustmentsChanged();
            // After the last adjustment the payable is complete, so the first cash row gets the
            // focus and takes up the remainder.
            if (row == adjEdits_.size() - 1) {
                if (!cashEdits_.isEmpty()) {
                    TableView->setCurrentCell(0, 0);
                    cashEdits_.first()->setFocus();
                    PlusOnCashRow(0);
                }
            } else {
                adjEdits_[row + 1]->setFocus();
                const int cur = qMax(0, TableView->currentRow());
                // Between adjustments the cash is refitted only if the default row already holds
                // an amount; cash not yet entered stays empty until the last row. The current cash
                // row is used, or row 0 when none is current.
                if (!cashEdits_.isEmpty() && cashEdits_[DefaultCashRowIndex]->TryValue().value_or(Currency()) > Currency())
                    PlusOnCashRow(cur);
            }
            return true;
        }
        if (key == Qt::Key_Down && row + 1 < adjEdits_.size()) {
            adjEdits_[row + 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Up && row > 0) {
            adjEdits_[row - 1]->setFocus();
            return true;
        }
        return false;
    }
    if (o == Ed_Takhfif) {
        // Signs are swallowed, so a negative discount, which would raise the payable, cannot be
        // typed.
        if (key == Qt::Key_Plus || key == Qt::Key_Minus)
            return true;
        if (enter) {
            if (Ed_Takhfif->text().trimmed().isEmpty())
                Ed_Takhfif->SetValue(Currency());
            DiscountChanged();
            // The cursor moves on to the cash only when the payable is not negative.
            if (!cashEdits_.isEmpty() && Cx_Koll_ >= Currency()) {
                TableView->setCurrentCell(0, 0);
                cashEdits_.first()->setFocus();
            }
            return true;
        }
        return false;
    }
    if (o == Cx_CValue && PDeduct->isEnabled()) {
        if (key == Qt::Key_Minus)
            return true;
        // Plus offers the whole remainder for deduction, refreshed first; with nothing left to pay
        // the box keeps its amount.
        if (key == Qt::Key_Plus) {
            recalcRemainder();
            if (Mandeh_ > Currency())
                Cx_CValue->SetValue(Mandeh_);
            return true;
        }
        if (enter) {
            Deduct();
            return true;
        }
        return false;
    }
    // From here on the boxes differ from the default only on Enter, so all other keys go back to
    // QDialog.
    if (!enter)
        return QDialog::eventFilter(o, ev);
    if (o == Cx_PassUser) {
        Cx_CValue->setFocus();
        return true;
    }
    if (o == Ed_TakhfifPercent) {
        DiscountPercentClick();
        return true;
    }
    if (o == Co_MarketMan) {
        Ed_PorsantPercent->setFocus();
        return true;
    }
    if (o == Ed_PorsantPercent) {
        CalcPorsant();
        return true;
    }
    // The commission amount is the last box of the marketer panel, and Enter there issues the
    // invoice at once, with all the checks of Issue.
    if (o == Cx_PorsantPrice) {
        Issue();
        return true;
    }
    if (o == Co_MessangerMan) {
        (PVisitor->isVisible() ? static_cast<QWidget*>(Co_MarketMan) : static_cast<QWidget*>(B_Sodor))->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, ev);
}

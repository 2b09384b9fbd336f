// The invoice, print and payment pages of the shared dialog: receipt print options, the
// branch invoice to copy from and the centre's temporary ones, the invoice search by party,
// the insurance payment and credit against loyalty points.

#include "shell/UShareForm.h"

#include "core/UDM2.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each message here goes with one refused input: the handler shows it through refuse, which then
// puts the cursor on the field concerned, or through ShowMsg where no field is to blame. The
// dialog stays open in these cases.
const QString kMsgFactorNumber = QStringLiteral("لطفا شماره فاكتور مورد نظر خود را وارد كنيد ");
const QString kMsgNoParties =
    QStringLiteral("لطفا") + u'"' + QStringLiteral(" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");
const QString kMsgCreditEmpty = QStringLiteral("مبلغ اعتبار را وارد نمائيد.");
const QString kMsgCreditTooMuch = QStringLiteral("مبلغ اعتبار بيش از حد مجاز وارد شده است.");
const QString kMsgCreditRate = QStringLiteral("مبلغ اعتبار وارد شده با ضريب امتيازدهي مطابقت ندارد.");
// This text is data rather than a caption: loadSearchFactor compares it for equality with the kind
// column of the invoice list. A change of a single character, even to a similar-looking Persian
// letter, would make the filter drop the rows it should keep.
const QString kWholesale = QStringLiteral("ف.عمده");

// The label has no parent yet. Adding it to a page's layout hands it to that page, which then owns
// and deletes it. It starts empty, and the opener puts its text in before showing the dialog.
QLabel* valueLabel(const QString& name)
{
    auto* l = new QLabel;
    l->setObjectName(name);
    return l;
}

// Amounts are entered and shown without decimals. A read-only field still delivers its Value(),
// and B_CreditOkClick depends on that for the credit limit and the rate.
ui::CurrencyEdit* amountField(const QString& name, bool readOnly)
{
    auto* e = new ui::CurrencyEdit;
    e->setObjectName(name);
    e->SetDecimals(0);
    e->setReadOnly(readOnly);
    return e;
}

} // namespace

// Each block fills one page and is independent of the others, so their order is free and does not
// follow the page numbers. The Tb_ widgets must exist beforehand, because the blocks use them as
// layout parents and never create them. The dataset behind the invoice list is only attached here;
// its rows come later from loadSearchFactor.
void TFShareForm::buildInvoicePages()
{
    // 27 Tb_SelectBrFactor
    {
        QWidget* page = Tb_SelectBrFactor;
        Rz_BrResid = new QRadioButton(QStringLiteral("ارسال کالا به شعبه"));
        Rz_BrHavale = new QRadioButton(QStringLiteral("برگشت کالا از شعبه"));
        const QList<QRadioButton*> kinds{Rz_BrResid, Rz_BrHavale};
        auto* l = new QVBoxLayout(page);
        auto* box = new QGroupBox(QStringLiteral("    نوع فاكتور             "));
        auto* bl = new QVBoxLayout(box);
        // The group makes the two kinds exclusive. Its parent is the page, so it is deleted with
        // the page, while the buttons themselves belong to the frame whose layout holds them.
        auto* group = new QButtonGroup(page);
        for (QRadioButton* r : kinds) {
            group->addButton(r);
            bl->addWidget(r);
        }
        // One kind is checked from the start, and an exclusive group does not let the user clear
        // it. The opener therefore finds a kind chosen on OK, and the handler checks only the
        // number.
        kinds.first()->setChecked(true);
        l->addWidget(box);
        auto* f = new QFormLayout;
        NuBrFactor = digitsField(page);
        NuBrFactor->setObjectName(QStringLiteral("NuBrFactor"));
        f->addRow(QStringLiteral("شماره فاكتور :"), NuBrFactor);
        l->addLayout(f);
        B_SelectBrFactorOk = confirmButton(QStringLiteral("تأييد    Ctrl+S"));
        B_SelectBrFactorCancel = cancelButton();
        l->addLayout(buttonRow(B_SelectBrFactorOk, B_SelectBrFactorCancel));
        connect(B_SelectBrFactorOk, &QPushButton::clicked, this, &TFShareForm::B_SelectBrFactorOkClick);
        // The action captures the button pointer by value, since it runs long after the loop
        // variable is gone. Enter does not check a radio button by itself, so the action does that
        // before moving on to the number.
        for (QRadioButton* r : kinds)
            onEnter(r, [this, r] {
                r->setChecked(true);
                NuBrFactor->setFocus();
            });
        onEnter(NuBrFactor, [this] { B_SelectBrFactorOkClick(); });
    }
    // 16 Tb_ResidPrintFactor
    {
        auto* f = new QFormLayout(Tb_ResidPrintFactor);
        Ch_RChapHeader = new QCheckBox(QStringLiteral("سربرگ رسيد وجه چاپ شود"));
        Ch_RChapHeader->setChecked(true);
        Ch_RChapRaas = new QCheckBox(QStringLiteral("راس گيري چک ها چاپ شود"));
        Ch_RChapRaas->setChecked(true);
        f->addRow(Ch_RChapHeader);
        f->addRow(Ch_RChapRaas);
        B_ResidPrintOk = confirmButton(QStringLiteral("صدور و چاپ  Ctrl+S"));
        B_ResidPrintCancel = cancelButton();
        f->addRow(buttonRow(B_ResidPrintOk, B_ResidPrintCancel));
        connect(B_ResidPrintOk, &QPushButton::clicked, this, &TFShareForm::B_ResidPrintOkClick);
    }
    // 22 Tb_SearchFactor
    {
        auto* l = new QVBoxLayout(Tb_SearchFactor);
        auto* f = new QFormLayout;
        // The code cannot be typed: it comes from the party picker, so a code in the field belongs
        // to a party that was picked there. F2, the plus key and the button beside it open that
        // picker.
        BE_GCode = textField(QStringLiteral("BE_GCode"), 20, true);
        BE_GCode->setLayoutDirection(Qt::LeftToRight);
        B_GCodePlus = new QPushButton(QStringLiteral("+"));
        B_GCodePlus->setObjectName(QStringLiteral("B_GCodePlus"));
        Cx_GName = textField(QStringLiteral("Cx_GName"), 0, true);
        auto* party = new QHBoxLayout;
        party->addWidget(BE_GCode);
        party->addWidget(B_GCodePlus);
        party->addWidget(Cx_GName, 1);
        f->addRow(QStringLiteral("کد طرف حساب :"), party);
        l->addLayout(f);
        View1 = new grid::GridView;
        View1->setObjectName(QStringLiteral("View1"));
        View1->SetColumns({{QStringLiteral("NuFactor"), QStringLiteral("ش.فاکتور"), 80},
                           {QStringLiteral("ShDate"), QStringLiteral("تاريخ"), 90},
                           {QStringLiteral("SumPrice"), QStringLiteral("جمع کل"), 120},
                           {QStringLiteral("SumTakhfif"), QStringLiteral("جمع تخفيف"), 120}});
        // The grid shows whatever MSRep holds and moves its current row. That row is the page's
        // result, which the opener reads after OK.
        View1->SetDataSet(&MSRep);
        l->addWidget(View1, 1);
        B_SearchFactorOk = confirmButton(QStringLiteral("تأييد       Ctrl+S"));
        B_SearchFactorCancel = cancelButton();
        l->addLayout(buttonRow(B_SearchFactorOk, B_SearchFactorCancel));
        connect(B_SearchFactorOk, &QPushButton::clicked, this, &TFShareForm::B_SearchFactorOkClick);
        connect(B_GCodePlus, &QPushButton::clicked, this, &TFShareForm::B_GCodePlusClick);
        // A double click, Enter on the grid and the confirm button share one handler, so the check
        // for an empty list applies to all three.
        connect(View1, &QAbstractItemView::doubleClicked, this, [this] { B_SearchFactorOkClick(); });
        onKey(BE_GCode, Qt::Key_F2, [this] { B_GCodePlusClick(); });
        onKey(BE_GCode, Qt::Key_Plus, [this] { B_GCodePlusClick(); });
        onEnter(View1, [this] { B_SearchFactorOkClick(); });
    }
    // 23 Tb_PayInsurance
    {
        auto* f = new QFormLayout(Tb_PayInsurance);
        // The fields of this page are read-only and serve for display. The opener fills in the
        // account and its balance before showing the page, and the user just confirms or cancels.
        Cx_AccCode = textField(QStringLiteral("Cx_AccCode"), 0, true);
        Cx_AccCode->setLayoutDirection(Qt::LeftToRight);
        Cx_AccName = textField(QStringLiteral("Cx_AccName"), 0, true);
        Cx_Mande = textField(QStringLiteral("Cx_Mande"), 0, true);
        Cx_Mande->setLayoutDirection(Qt::LeftToRight);
        Cx_Tash = textField(QStringLiteral("Cx_Tash"), 0, true);
        auto* acc = new QHBoxLayout;
        acc->addWidget(Cx_AccCode);
        acc->addWidget(Cx_AccName, 1);
        f->addRow(QStringLiteral("حساب مربوط به پرداخت حق بيمه:"), acc);
        auto* mande = new QHBoxLayout;
        mande->addWidget(Cx_Mande, 1);
        mande->addWidget(Cx_Tash);
        f->addRow(QStringLiteral("مانده حساب :"), mande);
        B_PayInsurance = confirmButton(QStringLiteral("پرداخت وجه   Ctrl+P"));
        B_PayInsuranceCancel = cancelButton();
        f->addRow(buttonRow(B_PayInsurance, B_PayInsuranceCancel));
        connect(B_PayInsurance, &QPushButton::clicked, this, &TFShareForm::B_PayInsuranceClick);
    }
    // 25 Tb_CreditVajh
    {
        auto* f = new QFormLayout(Tb_CreditVajh);
        L_TName = valueLabel(QStringLiteral("L_TName"));
        L_Point = valueLabel(QStringLiteral("L_Point"));
        L_Credit = amountField(QStringLiteral("L_Credit"), true);
        L_Credit->SetSuffix(QStringLiteral(" ريال"));
        f->addRow(QStringLiteral("نام طرف حساب :"), L_TName);
        f->addRow(QStringLiteral("تعداد امتياز:"), L_Point);
        f->addRow(QStringLiteral("ميزان اعتبار:"), L_Credit);
        // The two fields state the rate, for example 10 points for 1,000 credit. B_CreditOkClick
        // uses the second one as the step that the amount must be a multiple of, so the opener has
        // to fill it before the dialog is shown.
        CxRequirePoint = amountField(QStringLiteral("CxRequirePoint"), true);
        CxGainedCredit = amountField(QStringLiteral("CxGainedCredit"), true);
        auto* rate = new QHBoxLayout;
        rate->addWidget(new QLabel(QStringLiteral("هر")));
        rate->addWidget(CxRequirePoint);
        rate->addWidget(new QLabel(QStringLiteral("امتياز برابر است با ")));
        rate->addWidget(CxGainedCredit);
        rate->addWidget(new QLabel(QStringLiteral("اعتبار")));
        f->addRow(rate);
        CxCreditDate = dateField(QStringLiteral("CxCreditDate"));
        CxCreditPrice = amountField(QStringLiteral("CxCreditPrice"), false);
        CxCreditDesc = textField(QStringLiteral("CxCreditDesc"), 250);
        f->addRow(QStringLiteral("تاريخ  :"), CxCreditDate);
        f->addRow(QStringLiteral("مبلغ : "), CxCreditPrice);
        f->addRow(QStringLiteral("توضيح :"), CxCreditDesc);
        B_CreditOk = confirmButton(QStringLiteral("تائيد"));
        B_CreditCancel = cancelButton();
        f->addRow(buttonRow(B_CreditOk, B_CreditCancel));
        connect(B_CreditOk, &QPushButton::clicked, this, &TFShareForm::B_CreditOkClick);
        onEnter(CxCreditDate, [this] { CxCreditPrice->setFocus(); });
        // The opener may have disabled the description, and a disabled field cannot take the
        // focus. Enter on the amount then confirms at once instead of leading to a dead end. The
        // state is read at the key press, so it may be set at any time after building.
        onEnter(CxCreditPrice, [this] {
            if (CxCreditDesc->isEnabled())
                CxCreditDesc->setFocus();
            else
                B_CreditOkClick();
        });
        onEnter(CxCreditDesc, [this] { B_CreditOkClick(); });
    }
    // 28 Tb_SelectDraftKind
    {
        auto* l = new QVBoxLayout(Tb_SelectDraftKind);
        l->addWidget(new QLabel(QStringLiteral("انتخاب از فاکتورهای موقت مرکز")));
        auto* text = new QLabel(QStringLiteral(
            "نوع فاکتو موقتی را که تمایل دارید اطلاعات  ارسال کالا به شعبه بر مبنای محتوای ان ایجاد شود را انتخاب نمایید"));
        text->setWordWrap(true);
        l->addWidget(text);
        auto* box = new QGroupBox(QStringLiteral("                    نوع فاکتور موقت      "));
        auto* bl = new QVBoxLayout(box);
        rbSelectDraftKH = new QRadioButton(QStringLiteral("خريد"));
        rbSelectDraftBKH = new QRadioButton(QStringLiteral("برگشت از خريد"));
        rbSelectDraftBfo = new QRadioButton(QStringLiteral("برگشت از فروش"));
        rbSelectDraftFO = new QRadioButton(QStringLiteral("فروش"));
        auto* group = new QButtonGroup(Tb_SelectDraftKind);
        for (QRadioButton* r : {rbSelectDraftKH, rbSelectDraftBKH, rbSelectDraftBfo, rbSelectDraftFO}) {
            group->addButton(r);
            bl->addWidget(r);
        }
        // As the group is exclusive, this default guarantees a choice, which is why
        // B_SelectDraftOkClick can close without a check.
        rbSelectDraftKH->setChecked(true);
        l->addWidget(box);
        B_SelectDraftOk = confirmButton(QStringLiteral("تأييد"));
        B_SelectDraftCancel = cancelButton();
        l->addLayout(buttonRow(B_SelectDraftOk, B_SelectDraftCancel));
        connect(B_SelectDraftOk, &QPushButton::clicked, this, &TFShareForm::B_SelectDraftOkClick);
        // The page has no number: Enter on a choice takes it and goes to the confirm button.
        for (QRadioButton* r : {rbSelectDraftKH, rbSelectDraftBKH, rbSelectDraftBfo, rbSelectDraftFO})
            onEnter(r, [this, r] {
                r->setChecked(true);
                B_SelectDraftOk->setFocus();
            });
    }
}

// Runs when the dialog is shown and only sets the focus, loading nothing. A page of another group
// matches no branch and is left alone.
void TFShareForm::prepareInvoicePage(QWidget* page)
{
    if (page == Tb_SelectBrFactor) {
        NuBrFactor->setFocus();
    } else if (page == Tb_SelectDraftKind) {
        rbSelectDraftKH->setFocus();
    } else if (page == Tb_ResidPrintFactor) {
        // Both print options are already checked by default, so the focus goes straight to the
        // button and a single key press is enough for the usual case.
        B_ResidPrintOk->setFocus();
    } else if (page == Tb_SearchFactor) {
        BE_GCode->setFocus();
    } else if (page == Tb_PayInsurance) {
        B_PayInsurance->setFocus();
    } else if (page == Tb_CreditVajh) {
        // With the date disabled by the opener, focus on it would have no effect, so the cursor
        // starts on the amount.
        if (CxCreditDate->isEnabled())
            CxCreditDate->setFocus();
        else
            CxCreditPrice->setFocus();
    }
}

// Both check boxes may be on or off, so there is nothing to refuse. The opener reads them after
// the dialog has closed.
void TFShareForm::B_ResidPrintOkClick() { done(mrOk); }

// A number of blanks counts as empty. The next-year check is left at its default of off, and
// whether the invoice exists is not looked up here.
void TFShareForm::B_SelectBrFactorOkClick() { confirmFilled(NuBrFactor, kMsgFactorNumber); }

void TFShareForm::B_SelectDraftOkClick() { done(mrOk); }

void TFShareForm::B_GCodePlusClick()
{
    // Sales and purchase returns are with debtors, purchases with creditors; a sale return
    // is with a customer, so it takes the debtors' heading as well.
    const QString heading = PFKind == ParentFormKind::FKh ? CompanyOptions().Acc_Bestan : CompanyOptions().Acc_Bedeh;
    TTarafHesabValue selected;
    // The picker is a callable that another part of the program registers at start-up. While none
    // is registered, the test before the call treats the request as cancelled instead of calling
    // an empty function.
    const auto& pick = ShareFormPeers().SelectTarafHesab;
    const bool confirmed = pick && pick(this, heading, selected);
    // There are three outcomes. A cancelled picker clears the party, a confirmed picker without a
    // selection also explains why, and a real selection fills both fields and loads that party's
    // invoices.
    if (!confirmed) {
        BE_GCode->clear();
        Cx_GName->clear();
    } else if (selected.TH_SelectedKind == SK_NonSelected) {
        ShowMsg(kMsgNoParties);
        BE_GCode->clear();
        Cx_GName->clear();
    } else {
        BE_GCode->setText(selected.TH_Dem_AccCode);
        Cx_GName->setText(selected.TH_Name);
        loadSearchFactor(selected.TH_Dem_AccCode);
    }
    // The focus moves to the list in all three cases, so that after a successful pick the user can
    // press Enter to take the current invoice.
    View1->setFocus();
}

// Reloads the list for one party. The numbers are the server function's codes for the invoice
// kind, so they must stay in step with that function: a purchase (FKh) sends 0 and a sale return
// (FBFo) sends 3. The starting value of 1 covers a PFKind outside the four cases.
void TFShareForm::loadSearchFactor(const QString& accCode)
{
    int kind = 1;
    switch (PFKind) {
    case ParentFormKind::FFo: kind = 1; break;
    case ParentFormKind::FKh: kind = 0; break;
    case ParentFormKind::FBKh: kind = 2; break;
    case ParentFormKind::FBFo: kind = 3; break;
    }
    // The old result is closed and its filter removed before the new parameters are set. Otherwise
    // the wholesale filter of an earlier sale search would also act on a later search for another
    // kind.
    MSRep.Close();
    MSRep.SetFiltered(false);
    MSRep.OnFilterRecord = nullptr;
    MSRep.ParamByName(u"FactorKind").SetAsInteger(kind);
    MSRep.ParamByName(u"Acc_Code").SetAsString(accCode);
    MSRep.Open();
    if (PFKind == ParentFormKind::FFo) {
        // A sale invoice is chosen among the wholesale ones only.
        MSRep.OnFilterRecord = [](db::DataSet& d) { return d.FieldByName(u"kind").AsString() == kWholesale; };
        MSRep.SetFiltered(true);
    }
    // The cursor goes to the last row of the list, so that is the invoice Enter takes when the
    // user does not move.
    MSRep.Last();
}

void TFShareForm::B_SearchFactorOkClick()
{
    // The opener reads the current row: nothing to confirm without one.
    if (!MSRep.Active() || MSRep.IsEmpty())
        return;
    // The dataset stays open on the chosen row, because the opener still has to read it.
    done(mrOk);
}

void TFShareForm::B_PayInsuranceClick() { done(mrOk); }

void TFShareForm::B_CreditOkClick()
{
    // The checks run from the simplest to the most specific, and the first failure shows its
    // message and returns. An amount of zero, which is also what an untouched field gives, is
    // refused as missing.
    const Currency amount = CxCreditPrice->Value();
    if (amount <= Currency())
        return refuse(kMsgCreditEmpty, CxCreditPrice);
    // The limit itself is allowed: with a credit of 5,000 an amount of 5,000 passes and 5,001 is
    // refused.
    if (amount > L_Credit->Value())
        return refuse(kMsgCreditTooMuch, CxCreditPrice);
    // At a rate of 0 no amount is a multiple of the rate: nothing can be granted.
    const Currency rate = CxGainedCredit->Value();
    // The rate is tested first so that the remainder is never taken by zero. Both raw values use
    // the same scale, so the scale does not affect the result: at a rate of 1,000 an amount of
    // 3,000 leaves no remainder and passes, while 2,500 leaves half a step and is refused.
    if (rate <= Currency() || amount.Raw() % rate.Raw() != 0)
        return refuse(kMsgCreditRate, CxCreditPrice);
    done(mrOk);
}

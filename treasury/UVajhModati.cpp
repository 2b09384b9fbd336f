/*
 * Runs the modal dialog in which term cheques, received or paid, are typed one after another, and
 * holds the operation that writes such a cheque as a temporary voucher line. The constructor
 * builds the boxes and reads the headings, and the first show fills the lists. Save validates the
 * boxes, packs them into a TChequeLine and hands it to the parent window, which does the storing;
 * on success the boxes are made ready for the next cheque. The side (payment_) and the mode
 * (mode_) come from the opening request and decide which boxes show, which checks run and which
 * parent method is called. The labels beside the lists hold the chosen account and bank codes, and
 * later steps read them from there.
 */
#include "treasury/UVajhModati.h"

#include "shell/UDefinedValueCompletion.h"

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "shell/UDefined_Value.h"
#include "treasury/UChequeStatus.h"
#include "treasury/UTreasuryAccounts.h"
#include "treasury/UVajhNaghd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The argument names must match the keys of the record StoreChequeLine builds; V_kind is the one
// argument given here as a constant. An outcome of -1 from the procedure counts as a failed
// insert.
const TOperation kNewChequeLine{
    .procedure = QStringLiteral("N_TmpVajh_Record;1"),
    .args = {TArg("V_Id"), Const("V_kind", QStringLiteral("1")), OrNull("V_No"), TArg("V_Price"), TArg("V_Date"),
             OrNull("V_Desc"), TArg("Se_Acc"), TArg("Dt_Acc"), OrNull("Ch_Jary"), OrNull("Ch_Place"), OrNull("Ch_City"),
             OrNull("Ch_BrName"), OrNull("Ch_BrCode"), OrNull("Ch_UserCode"), OrNull("Ch_Sayad"), OrNull("Ch_P_AccBank")},
    .outcomes = {{-1, "خطا در ثبت وجه چک"}},
    .failure = QStringLiteral("خطا در ثبت وجه چک"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};

// Writes one cheque under the temporary voucher tmpId and tells whether the operation succeeded.
// The two accounts swap with the side: with cheque account A and party P, a payment stores Se_Acc
// = A and Dt_Acc = P, a receipt Se_Acc = P and Dt_Acc = A.
bool StoreChequeLine(int tmpId, bool payment, const QString& party, const TChequeLine& line, const QString& who)
{
    // The drawer's details belong to received cheques only, so for a payment they go in empty
    // whatever the line carries. Ch_P_AccBank below is the reverse case, filled only for a
    // payment.
    const auto received = [&](const QString& v) { return payment ? QString() : v.trimmed(); };
    const TRecord rec{{QStringLiteral("V_Id"), tmpId},
                      {QStringLiteral("V_No"), line.number.trimmed()},
                      {QStringLiteral("V_Price"), QVariant::fromValue(line.price)},
                      {QStringLiteral("V_Date"), line.due},
                      {QStringLiteral("V_Desc"), line.description.trimmed()},
                      {QStringLiteral("Se_Acc"), payment ? line.account : party.trimmed()},
                      {QStringLiteral("Dt_Acc"), payment ? party.trimmed() : line.account},
                      {QStringLiteral("Ch_Jary"), received(line.jary)},
                      {QStringLiteral("Ch_Place"), received(line.bankName)},
                      {QStringLiteral("Ch_City"), received(line.city)},
                      {QStringLiteral("Ch_BrName"), received(line.branchName)},
                      {QStringLiteral("Ch_BrCode"), received(line.branchCode)},
                      {QStringLiteral("Ch_UserCode"), line.userCode.trimmed()},
                      {QStringLiteral("Ch_Sayad"), line.sayad.trimmed()},
                      {QStringLiteral("Ch_P_AccBank"), payment ? line.bankAccount.trimmed() : QString()}};
    return RunOperation(kNewChequeLine, rec, who).Ok();
}

namespace {

// These are only suggestions: the box is editable, and a bank name outside this list is accepted
// as typed.
const QStringList kBankSuggestions{QStringLiteral("ملي"), QStringLiteral("صادرات"), QStringLiteral("سپه"),
                                   QStringLiteral("ملت"), QStringLiteral("کشاورزي"), QStringLiteral("تجارت")};

QLineEdit* textBox(QWidget* owner, const char* name, int length, bool ltr)
{
    auto* e = ui::Named(new QLineEdit(owner), name);
    e->setMaxLength(length);
    e->setLayoutDirection(ltr ? Qt::LeftToRight : Qt::RightToLeft);
    return e;
}

// One yes-or-no look-up (a boolean expression), its values bound as text.
bool lookUp(const QString& who, const QString& expression, const QList<std::pair<QString, QString>>& params, bool& found)
{
    // The result tells whether the database answered, and found holds the answer, so a caller must
    // test the result first. The callers here treat a failed look-up as a reason not to save.
    return TryDatabase(who, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        // The expression becomes part of the statement as it stands, so callers pass fixed text
        // and put typed values in params. Since those are bound as text, an expression that needs
        // a number casts it itself. A NULL answer counts as no.
        q.SetSQL(QStringLiteral("SELECT coalesce(") + expression + QStringLiteral(", false) AS Found"));
        for (const auto& [name, value] : params)
            q.ParamByName(name).SetAsString(value);
        q.Open();
        found = q.FieldByName(u"Found").AsBoolean();
    });
}

} // namespace

// Builds both sides' boxes whatever the side, so the other methods can touch them without null
// checks, and hides the unused side at the end. The queries are tied to FDM1's connection, so FDM1
// must exist before the dialog does. The account, bank and leaf lists stay unread until showEvent.
TFVajhModati::TFVajhModati(QWidget* owner, TVajhLineParent* parent, const TVajhModatiOpen& open)
    : QDialog(owner ? owner : ui::DialogParent()), ResidVajhID(open.ResidVajhID), KindMainForm(open.kind),
      MsAccCode(&FDM1->MSConnection1), MsAccBank(&FDM1->MSConnection1), MSDCheqe(&FDM1->MSConnection1), parent_(parent),
      mode_(open.mode), payment_(open.payment)
{
    setObjectName(QStringLiteral("FVajhModati"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);

    // The notes heading and its account.
    auto* top = new QHBoxLayout;
    cxRadioGroup1 = ui::Named(
        new ui::RadioGroup(payment_ ? QStringLiteral("  پــــرداخت وجه مدتي از  :  ") : QStringLiteral("  دريــــافت وجه مدتي به  :  "),
                           {payment_ ? QStringLiteral("اسنـــــــــــــــاد پـــــــــــــرداختني")
                                     : QStringLiteral("اسنـــــــــــــــاد دريـــــــــــــافتني")},
                           this),
        "cxRadioGroup1");
    top->addWidget(cxRadioGroup1);
    auto* acc = new QGridLayout;
    L_AccSelected = ui::Named(new ui::LookupBox(this), "L_AccSelected");
    L_AccSelected->SetListSource(&MsAccCode, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                 {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                  {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    L_AccSelected->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    Label4 = ui::Named(new QLabel(this), "Label4");
    Label4->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    Label5 = ui::Named(new QLabel(this), "Label5");
    acc->addWidget(new QLabel(QStringLiteral("حساب :"), this), 0, 0);
    acc->addWidget(L_AccSelected, 0, 1);
    acc->addWidget(new QLabel(QStringLiteral("کد حساب :"), this), 1, 0);
    acc->addWidget(Label4, 1, 1);
    acc->addWidget(new QLabel(QStringLiteral("نام حساب :"), this), 2, 0);
    acc->addWidget(Label5, 2, 1);
    top->addLayout(acc, 1);
    v->addLayout(top);

    // The received side: the drawee and the drawer's account.
    P_D_Check = ui::Named(new QWidget(this), "P_D_Check");
    auto* d = new QGridLayout(P_D_Check);
    d->setContentsMargins(0, 0, 0, 0);
    CxBankName = ui::Named(new QComboBox(P_D_Check), "CxBankName");
    // This comes before the calls on lineEdit() and setCompleter, because a combo box has no line
    // edit until it is editable.
    CxBankName->setEditable(true);
    CxBankName->setInsertPolicy(QComboBox::NoInsert);
    CxBankName->addItems(kBankSuggestions);
    // Adding items to an empty combo box selects the first one; without this reset a bank nobody
    // chose would stand in the box and pass the check for an empty name.
    CxBankName->setCurrentIndex(-1);
    CxBankName->lineEdit()->setMaxLength(20);
    // Qt's own completer is taken off because bankCompletion_, attached further down, handles
    // completion on the same line edit.
    CxBankName->setCompleter(nullptr);
    SpeedButton1 = ui::Named(new QToolButton(P_D_Check), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("انتخاب نام بانک"));
    // Without focus of its own the button leaves the cursor in the box being typed in and stays
    // out of the Tab order.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    CxJary = textBox(P_D_Check, "CxJary", 22, true);
    Cx_City = textBox(P_D_Check, "Cx_City", 20, false);
    Cx_BrCode = textBox(P_D_Check, "Cx_BrCode", 20, true);
    Cx_BrName = textBox(P_D_Check, "Cx_BrName", 20, false);
    Ch_Input = ui::Named(new QCheckBox(QStringLiteral("ورود چک بصورت متوالی"), P_D_Check), "Ch_Input");
    Ch_Input->setFocusPolicy(Qt::NoFocus);
    d->addWidget(new QLabel(QStringLiteral("نـام بـــانک :"), P_D_Check), 0, 0);
    auto* bankName = new QHBoxLayout;
    bankName->addWidget(CxBankName, 1);
    bankName->addWidget(SpeedButton1);
    d->addLayout(bankName, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("جاري چک :"), P_D_Check), 0, 2);
    d->addWidget(CxJary, 0, 3);
    d->addWidget(new QLabel(QStringLiteral("شهر :"), P_D_Check), 1, 0);
    d->addWidget(Cx_City, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("کد شعبه :"), P_D_Check), 1, 2);
    d->addWidget(Cx_BrCode, 1, 3);
    d->addWidget(new QLabel(QStringLiteral("نام شعبه :"), P_D_Check), 2, 0);
    d->addWidget(Cx_BrName, 2, 1);
    d->addWidget(Ch_Input, 2, 2, 1, 2);
    v->addWidget(P_D_Check);

    // The paid side: the bank account and its cheque books' leaves.
    P_P_Check = ui::Named(new QWidget(this), "P_P_Check");
    auto* p = new QGridLayout(P_P_Check);
    p->setContentsMargins(0, 0, 0, 0);
    cxExtLookupComboBox1 = ui::Named(new ui::LookupBox(P_P_Check), "cxExtLookupComboBox1");
    cxExtLookupComboBox1->SetListSource(&MsAccBank, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                        {{QStringLiteral("Acc_Name"), QStringLiteral("نام بانک")},
                                         {QStringLiteral("Acc_Code"), QStringLiteral("کد بانک")}});
    cxExtLookupComboBox1->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    Label13 = ui::Named(new QLabel(P_P_Check), "Label13");
    Label13->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    Co_Cheqe = ui::Named(new ui::LookupBox(P_P_Check), "Co_Cheqe");
    Co_Cheqe->SetListSource(&MSDCheqe, QStringLiteral("SerialForm"), QStringLiteral("SerialForm"),
                            {{QStringLiteral("SerialForm"), QStringLiteral("شماره چك")}});
    Co_Cheqe->setLayoutDirection(Qt::LeftToRight);
    // Click focus keeps the leaf list out of the Tab order; from the keyboard it is opened with
    // Down in the cheque number box.
    Co_Cheqe->setFocusPolicy(Qt::ClickFocus);
    p->addWidget(new QLabel(QStringLiteral("حساب بانک :"), P_P_Check), 0, 0);
    p->addWidget(cxExtLookupComboBox1, 0, 1);
    p->addWidget(Label13, 0, 2);
    p->addWidget(new QLabel(QStringLiteral("دسته چک :"), P_P_Check), 1, 0);
    p->addWidget(Co_Cheqe, 1, 1);
    p->setColumnStretch(1, 1);
    v->addWidget(P_P_Check);

    // The cheque.
    auto* g = new QGridLayout;
    CxCheqeNo = textBox(this, "CxCheqeNo", 22, true);
    Cx_SayadNu = textBox(this, "Cx_SayadNu", 22, true);
    // Wide enough to show eighteen digits at once, plus a margin of 12 pixels; the box itself
    // accepts 22 characters.
    Cx_SayadNu->setMinimumWidth(Cx_SayadNu->fontMetrics().horizontalAdvance(QString(18, u'0')) + 12);
    CxPrice = ui::Named(new ui::CurrencyEdit(this), "CxPrice");
    CxPrice->SetDecimals(0);
    CxPrice->SetThousandKey(true);
    CxPrice->setLayoutDirection(Qt::LeftToRight);
    CxPrice->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    EdTarikh = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "EdTarikh");
    EdTarikh->setInputMask(QStringLiteral("9999/99/99"));
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    CxCheqeUserCode = ui::Named(new ui::DigitEdit(this, 9), "CxCheqeUserCode");
    CxCheqeUserCode->setLayoutDirection(Qt::LeftToRight);
    SpeedButton2 = ui::Named(new QToolButton(this), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("F2"));
    SpeedButton2->setToolTip(QStringLiteral("شماره پشت نويس بعدي"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    cxCheqeDesk = textBox(this, "cxCheqeDesk", 240, false);
    g->addWidget(new QLabel(QStringLiteral("شماره چک :"), this), 0, 0);
    g->addWidget(CxCheqeNo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("شناسه صیاد :"), this), 0, 2);
    g->addWidget(Cx_SayadNu, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("مبلغ چک :"), this), 1, 0);
    g->addWidget(CxPrice, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("تاريخ چـک :"), this), 1, 2);
    g->addWidget(EdTarikh, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("شماره پشت نويس :"), this), 2, 0);
    auto* user = new QHBoxLayout;
    user->addWidget(CxCheqeUserCode, 1);
    user->addWidget(SpeedButton2);
    g->addLayout(user, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("شــرح چک :"), this), 3, 0);
    g->addWidget(cxCheqeDesk, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* buttons = new QHBoxLayout;
    BtnSaveInResidVajh = ui::Named(new QPushButton(QStringLiteral("ذخيره"), this), "BtnSaveInResidVajh");
    BtnSaveInEditResidVajh = ui::Named(new QPushButton(QStringLiteral("ذخيره"), this), "BtnSaveInEditResidVajh");
    BtnSaveInBYearCheqe = ui::Named(new QPushButton(QStringLiteral("ذخيره"), this), "BtnSaveInBYearCheqe");
    BtnReturn = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "BtnReturn");
    // Push buttons in a QDialog are auto-default, so Enter in a box could press one of them. Enter
    // here means the next box, which eventFilter handles, so this is switched off.
    for (QPushButton* b : {BtnSaveInResidVajh, BtnSaveInEditResidVajh, BtnSaveInBYearCheqe, BtnReturn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    // One save button shows per mode. All three lead to Save, which picks the parent's method from
    // mode_ and not from the button pressed.
    BtnSaveInResidVajh->setVisible(mode_ == TVajhModatiMode::Voucher);
    BtnSaveInEditResidVajh->setVisible(mode_ == TVajhModatiMode::Edit);
    BtnSaveInBYearCheqe->setVisible(mode_ == TVajhModatiMode::Opening);
    v->addLayout(buttons);

    connect(BtnSaveInResidVajh, &QPushButton::clicked, this, &TFVajhModati::Save);
    connect(BtnSaveInEditResidVajh, &QPushButton::clicked, this, &TFVajhModati::Save);
    connect(BtnSaveInBYearCheqe, &QPushButton::clicked, this, &TFVajhModati::Save);
    connect(BtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFVajhModati::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFVajhModati::SpeedButton2Click);
    connect(cxRadioGroup1, &ui::RadioGroup::Changed, this, [this](int) { cxRadioGroup1Click(); });
    // Picking from the list moves on just as Enter does: the labels are filled first, then the
    // focus goes to the bank box of the side in use. Without a choice the focus stays.
    const auto accountChosen = [this] {
        chooseAccount();
        if (L_AccSelected->HasChoice())
            (payment_ ? static_cast<QWidget*>(cxExtLookupComboBox1) : static_cast<QWidget*>(CxBankName))->setFocus();
    };
    connect(L_AccSelected, &ui::LookupBox::Chosen, this, accountChosen);
    connect(L_AccSelected, qOverload<int>(&QComboBox::activated), this, accountChosen);
    const auto bankChosen = [this] {
        chooseBank();
        if (cxExtLookupComboBox1->HasChoice())
            CxCheqeNo->setFocus();
    };
    connect(cxExtLookupComboBox1, &ui::LookupBox::Chosen, this, bankChosen);
    connect(cxExtLookupComboBox1, qOverload<int>(&QComboBox::activated), this, bankChosen);
    // The leaf list is only a way to fill the number box. Validation and saving read CxCheqeNo, so
    // the picked number can still be changed by hand.
    connect(Co_Cheqe, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!Co_Cheqe->HasChoice())
            return;
        CxCheqeNo->setText(Co_Cheqe->KeyValue().toString());
        CxCheqeNo->setFocus();
    });
    bankCompletion_ = new TDefinedValueCompletion(CxBankName->lineEdit(), DFT_Bank, QStringLiteral("انتخاب نام بانک"));
    // After a pick the cursor moves on to CxJary, unless the name is still empty; then it stays at
    // the bank name.
    bankCompletion_->picked = [this] {
        (CxBankName->currentText().trimmed().isEmpty() ? static_cast<QWidget*>(CxBankName) : static_cast<QWidget*>(CxJary))
            ->setFocus();
    };
    // The bank name is watched twice, as the combo box and as its line edit, because keys reach
    // the box first and eventFilter passes them on to the line edit.
    for (QWidget* w : {static_cast<QWidget*>(L_AccSelected), static_cast<QWidget*>(CxBankName),
                       static_cast<QWidget*>(CxBankName->lineEdit()),
                       static_cast<QWidget*>(CxJary), static_cast<QWidget*>(Cx_City), static_cast<QWidget*>(Cx_BrCode),
                       static_cast<QWidget*>(Cx_BrName), static_cast<QWidget*>(cxExtLookupComboBox1),
                       static_cast<QWidget*>(CxCheqeNo), static_cast<QWidget*>(Cx_SayadNu), static_cast<QWidget*>(CxPrice),
                       static_cast<QWidget*>(EdTarikh), static_cast<QWidget*>(CxCheqeUserCode),
                       static_cast<QWidget*>(cxCheqeDesk)})
        w->installEventFilter(this);

    // The headings: the side's notes, the current bank accounts.
    TryDatabase(objectName(), {}, [&] {
        // The headings come from the AutoCode row with the lowest R_ID. The side picks the notes
        // column, payable or receivable, and cxRadioGroup1Click later lists the accounts under
        // that heading.
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT Acc_AsnadDaryafty, Acc_AsnadPardakhty, Acc_Bank_Jary FROM dbo.AutoCode ORDER BY R_ID LIMIT 1"));
        q.Open();
        if (!q.IsEmpty()) {
            Sarfasl_Modati = q.FieldByName(payment_ ? u"Acc_AsnadPardakhty" : u"Acc_AsnadDaryafty").AsString().trimmed();
            Sarfasl_Bank = q.FieldByName(u"Acc_Bank_Jary").AsString().trimmed();
        }
    });

    // The side.
    setWindowTitle(payment_ ? QStringLiteral("پرداخت وجه مدتي - چک") : QStringLiteral("دريافت وجه مدتي - چک"));
    P_D_Check->setVisible(!payment_);
    P_P_Check->setVisible(payment_);
    Co_Cheqe->setVisible(payment_);
    Ch_Input->setVisible(!payment_);
}

// Loads the lists once, at the first show. The bank list is read before the accounts because
// cxRadioGroup1Click looks at its row count and at Label13 to decide where the focus goes.
void TFVajhModati::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown again, for instance after being minimized; reloading then would throw
    // away the choices already made.
    if (shown_)
        return;
    shown_ = true;
    if (payment_) {
        // The active current bank accounts the user may list.
        TryDatabase(objectName(), {}, [&] { OpenTreasuryAccounts(MsAccBank, TTreasuryAccounts::Bank, Sarfasl_Bank, true); });
        cxExtLookupComboBox1->Reload();
        cxExtLookupComboBox1->setCurrentIndex(-1);
        // With no bank accounts the user is told but the dialog stays open. With exactly one it is
        // chosen at once and its leaves are read; with more the choice stays open.
        if (MsAccBank.Active() && MsAccBank.RecordCount() == 0)
            ShowMsg(kMsgChequeNoBanks);
        else if (MsAccBank.Active() && MsAccBank.RecordCount() == 1) {
            MsAccBank.First();
            cxExtLookupComboBox1->SetKeyValue(MsAccBank.FieldByName(u"Acc_Code").AsString());
            chooseBank();
        }
    }
    SpeedButton2Click();
    // The notes heading's accounts, its item chosen.
    {
        // Signals are held back so that setting the index cannot run cxRadioGroup1Click through
        // the Changed connection; it is called once, after this block.
        const QSignalBlocker quiet(cxRadioGroup1);
        cxRadioGroup1->SetItemIndex(0);
    }
    cxRadioGroup1Click();
}

// Reloads the accounts under the notes heading and proposes the first of them. The labels are
// cleared first, so a failed or empty read leaves no earlier account code behind for
// ValidateCheque to accept.
void TFVajhModati::cxRadioGroup1Click()
{
    Label4->clear();
    Label5->clear();
    Selected_Sarfasl = Sarfasl_Modati;
    const bool opened = TryDatabase(objectName(), {}, [&] {
        MsAccCode.Close();
        // Only accounts without children, from level 3 down, directly under the heading and within
        // the user's visible accounts are offered. The order by code also decides which account is
        // proposed first.
        MsAccCode.SetSQL(QStringLiteral("SELECT a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name FROM dbo.Accounting_Code a "
                                        "WHERE a.P_Code = :Heading AND NOT a.Has_Child AND a.Acc_Level >= 3 "
                                        "AND dbo.IsVisible((SELECT dbo.UserAccList(CAST(:ViAcc AS text))), a.Acc_Code) "
                                        "ORDER BY a.Acc_Code"));
        MsAccCode.ParamByName(u"Heading").SetAsString(Selected_Sarfasl);
        MsAccCode.ParamByName(u"ViAcc").SetAsString(Session().VisAcc);
        MsAccCode.Open();
    });
    L_AccSelected->Reload();
    L_AccSelected->setCurrentIndex(-1);
    // A failed read stops here, so it is not reported as a heading without accounts.
    if (!opened)
        return;
    QWidget* next = payment_ ? static_cast<QWidget*>(cxExtLookupComboBox1) : static_cast<QWidget*>(CxBankName);
    if (MsAccCode.RecordCount() == 0) {
        ShowMsg(kMsgTreasuryNoAccounts);
        return;
    }
    // One account is chosen; of more, the first the user may see is proposed.
    MsAccCode.First();
    // chooseAccount is called explicitly after the key is set, because the labels must be filled
    // too and the connections above serve the user's own picks.
    L_AccSelected->SetKeyValue(MsAccCode.FieldByName(u"Acc_Code").AsString());
    chooseAccount();
    if (MsAccCode.RecordCount() == 1) {
        next->setFocus();
        // The bank list drops open only when there is something to decide: a payment, no bank code
        // in Label13 yet and more than one bank to choose from.
        if (payment_ && Label13->text().isEmpty() && MsAccBank.RecordCount() > 1)
            cxExtLookupComboBox1->DropDown();
        return;
    }
    // With several accounts the first is already selected, and the open list invites the user to
    // confirm or change it.
    L_AccSelected->setFocus();
    L_AccSelected->DropDown();
}

// Label4 is more than a display: ValidateCheque refuses an empty one and Line() takes the account
// code from it. That is why this runs on picking, on Enter and on leaving the box.
void TFVajhModati::chooseAccount() { ShowTreasuryChoice(L_AccSelected, Label4, Label5); }

// Brings Label13 and the leaf list into line with the chosen bank, and proposes the first free
// leaf as the cheque number.
void TFVajhModati::chooseBank()
{
    if (!cxExtLookupComboBox1->HasChoice()) {
        Label13->clear();
        return;
    }
    Label13->setText(cxExtLookupComboBox1->KeyValue().toString());
    // This runs each time the bank box is left, not only on a change. Returning while the bank is
    // the same saves a query and, above all, keeps a cheque number typed by hand from being
    // replaced by the first leaf.
    if (leavesBank_ == Label13->text())
        return;
    readLeaves();
    if (MSDCheqe.Active() && !MSDCheqe.IsEmpty()) {
        MSDCheqe.First();
        CxCheqeNo->setText(MSDCheqe.FieldByName(u"SerialForm").AsString());
        Co_Cheqe->SetKeyValue(CxCheqeNo->text());
    }
}

// Reads the free leaves of the bank in Label13 and notes that bank in leavesBank_ for chooseBank's
// comparison. ResetChequeLine calls it directly, since after a stored cheque the same bank's
// leaves must be read again. No leaf is selected here; both callers do that themselves.
void TFVajhModati::readLeaves()
{
    leavesBank_ = Label13->text().trimmed();
    TryDatabase(objectName(), {}, [&] {
        MSDCheqe.Close();
        MSDCheqe.SetSQL(QStringLiteral("SELECT SerialForm, RowID FROM dbo.FreeChequeLeaves(:AccBank, :TmpId)"));
        MSDCheqe.ParamByName(u"AccBank").SetAsString(leavesBank_);
        MSDCheqe.ParamByName(u"TmpId").SetAsInteger(ResidVajhID);
        MSDCheqe.Open();
    });
    Co_Cheqe->Reload();
    Co_Cheqe->setCurrentIndex(-1);
}

// Proposes the next endorsement number by adding one to the last one used on this side: a last
// code of 41 puts 42 in the box. When the read fails or the last code is empty or not a number,
// the box keeps its content. Reached from the first show, the button and F2.
void TFVajhModati::SpeedButton2Click()
{
    QString last;
    TryDatabase(objectName(), {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT dbo.LastChequeUserCode(:ChType) AS Last"));
        q.ParamByName(u"ChType").SetAsString(payment_ ? QStringLiteral("1") : QStringLiteral("0"));
        q.Open();
        last = q.FieldByName(u"Last").AsString();
    });
    bool ok = false;
    const qint64 n = last.toLongLong(&ok);
    if (ok)
        CxCheqeUserCode->setText(QString::number(n + 1));
}

void TFVajhModati::SpeedButton1Click() { bankCompletion_->Pick(); }

// Composes the description from the number, the due date and, only when it is above zero, the
// endorsement number. With number 12, date 1403/02/01 and code 7 it names all three; with code 0
// or an empty box the last part is left out.
QString TFVajhModati::GeneratedDescription() const
{
    QString t = QStringLiteral("چ ") + QStringLiteral("ش [ ") + CxCheqeNo->text().trimmed() + QStringLiteral(" ] به تاريخ (")
                + EdTarikh->text() + u')';
    const qint64 user = CxCheqeUserCode->text().trimmed().toLongLong();
    if (user > 0)
        t += QStringLiteral(" - پشت نويس ") + CxCheqeUserCode->text().trimmed();
    return t;
}

// Returns true when the save may go on. With stopOnYes false, Yes goes on and No stops; with
// stopOnYes true it is the other way round. When it stops, the focus goes to the given box, if
// there is one.
bool TFVajhModati::ask(const QString& text, QWidget* focus, bool stopOnYes)
{
    const bool yes = AskYesNo(text);
    if (yes != stopOnYes)
        return true;
    if (focus)
        focus->setFocus();
    return false;
}

// Checks the cheque and stops at the first objection, with the focus on the box concerned. The
// checks that need no database come first, then those that depend on side and mode. Some findings
// refuse outright, others only ask, and a look-up that fails also stops the save.
bool TFVajhModati::ValidateCheque()
{
    if (cxRadioGroup1->ItemIndex() < 0)
        return RefuseVajhBox(kMsgChequeNoHeading, BtnReturn);
    if (!L_AccSelected->HasChoice() || Label4->text().trimmed().isEmpty()) {
        RefuseVajhBox(kMsgChequeNoAccount, L_AccSelected);
        L_AccSelected->DropDown();
        return false;
    }
    const QString number = CxCheqeNo->text().trimmed();
    if (number.isEmpty())
        return RefuseVajhBox(kMsgChequeNoNumber, CxCheqeNo);
    // TryValue gives no value when the box can't be read as an amount. A negative amount gets its
    // own message; an unreadable or zero one is reported as missing. Past these two tests price
    // holds a value above zero, so it is dereferenced below without another test.
    const std::optional<Currency> price = CxPrice->TryValue();
    if (price && *price < Currency())
        return RefuseVajhBox(kMsgChequeNegative, CxPrice);
    if (!price || price->IsZero())
        return RefuseVajhBox(kMsgChequeNoAmount, CxPrice);
    if (!EdTarikh->IsValid())
        return RefuseVajhBox(kMsgChequeBadDue, EdTarikh);
    if (cxCheqeDesk->text().trimmed().isEmpty())
        return RefuseVajhBox(kMsgChequeNoDescription, cxCheqeDesk);

    // The checks of the mode, in their order.
    const bool voucher = mode_ == TVajhModatiMode::Voucher, edit = mode_ == TVajhModatiMode::Edit;
    const bool opening = mode_ == TVajhModatiMode::Opening;
    const bool received = !payment_, paid = payment_;
    const QString due = EdTarikh->text().trimmed();
    // Kept as text because lookUp binds text; the expressions cast it back to integer.
    const QString tmp = QString::number(ResidVajhID);
    bool found = false;
    if (received && CxBankName->currentText().trimmed().isEmpty())
        return RefuseVajhBox(kMsgChequeNoBankName, CxBankName);
    if (paid && (cxExtLookupComboBox1->currentText().trimmed().isEmpty() || Label13->text().trimmed().isEmpty())) {
        RefuseVajhBox(kMsgChequeNoBank, cxExtLookupComboBox1);
        return false;
    }
    // A number already used at this bank is refused outright, with no way to go on. The opening
    // mode skips this look-up.
    if (paid && (voucher || edit)) {
        if (!lookUp(objectName(), QStringLiteral("dbo.PaidChequeNumberUsed(:No, :Bank, CAST(:TmpId AS integer))"),
                    {{QStringLiteral("No"), number}, {QStringLiteral("Bank"), Label13->text().trimmed()},
                     {QStringLiteral("TmpId"), tmp}},
                    found))
            return false;
        if (found)
            return RefuseVajhBox(kMsgChequeNumberUsed, CxCheqeNo);
    }
    // For a received cheque a repeat is only a question: Yes goes on, No returns to the number
    // box.
    if (received && (voucher || edit)) {
        if (!lookUp(objectName(),
                    QStringLiteral("dbo.ReceivedChequeRepeated(:Jary, :No, :ShDate, CAST(:Price AS numeric), "
                                   "CAST(:TmpId AS integer))"),
                    {{QStringLiteral("Jary"), CxJary->text().trimmed()}, {QStringLiteral("No"), number},
                     {QStringLiteral("ShDate"), due}, {QStringLiteral("Price"), price->ToPlainString()},
                     {QStringLiteral("TmpId"), tmp}},
                    found))
            return false;
        if (found && !ask(kMsgChequeAskRepeated, CxCheqeNo, false))
            return false;
    }
    // The sayad number may be left empty and is looked up only for a new voucher line, on either
    // side. In the edit and opening modes it passes without this check.
    if (voucher && !Cx_SayadNu->text().trimmed().isEmpty()) {
        if (!lookUp(objectName(), QStringLiteral("dbo.ChequeSayadUsed(:Sayad, CAST(:TmpId AS integer))"),
                    {{QStringLiteral("Sayad"), Cx_SayadNu->text().trimmed()}, {QStringLiteral("TmpId"), tmp}}, found))
            return false;
        if (found)
            return RefuseVajhBox(kMsgChequeSayadUsed, Cx_SayadNu);
    }
    // Runs only when the company option is set. Here the answer works the other way: Yes stops and
    // returns to the due date, No goes on with the save.
    if (paid && (voucher || edit) && CompanyOptions().AlertOnRepeririveCheqe) {
        if (!lookUp(objectName(), QStringLiteral("dbo.OpenPaidChequeThatDay(:Bank, :ShDate)"),
                    {{QStringLiteral("Bank"), Label13->text().trimmed()}, {QStringLiteral("ShDate"), due}}, found))
            return false;
        if (found && !ask(kMsgChequeAskSameDay, EdTarikh, true))
            return false;
    }
    // From here on a received cheque has a jary, which the black-list look-up at the end relies on
    // as one of its two keys.
    if (received && CxJary->text().trimmed().isEmpty())
        return RefuseVajhBox(kMsgChequeNoJary, CxJary);
    // The option being set turns this question on. An edited line is not asked about, only a new
    // voucher line or an opening cheque.
    if (received && (voucher || opening) && CompanyOptions().CanRepeatBNCheqe) {
        if (!lookUp(objectName(), QStringLiteral("dbo.ChequeUserCodeRepeated(:UserCode, CAST(:TmpId AS integer))"),
                    {{QStringLiteral("UserCode"), CxCheqeUserCode->text().trimmed()}, {QStringLiteral("TmpId"), tmp}}, found))
            return false;
        if (found && !ask(kMsgChequeAskUserCode, CxCheqeUserCode, false))
            return false;
    }
    // The black list, for a received cheque (the side of this dialog's own mode).
    if (received) {
        // Unlike the look-ups above, this one runs in every mode. A listed drawer is a warning the
        // user can accept with Yes.
        if (!lookUp(objectName(), QStringLiteral("dbo.ChequeBlackListed(:Jary, :Bank)"),
                    {{QStringLiteral("Jary"), CxJary->text().trimmed()},
                     {QStringLiteral("Bank"), CxBankName->currentText().trimmed()}},
                    found))
            return false;
        if (found && !ask(kMsgChequeAskBlackList, CxBankName, false))
            return false;
    }
    return true;
}

// Gathers the boxes into one cheque without checking them, so Save calls ValidateCheque first. A
// missing price would come out as zero here. The fields of the other side are left empty even if
// their hidden boxes hold text.
TChequeLine TFVajhModati::Line() const
{
    // Designated initialisers must follow the order in which TChequeLine declares its fields; a
    // field moved there must move here as well.
    return {.account = Label4->text().trimmed(),
            .number = CxCheqeNo->text().trimmed(),
            .sayad = Cx_SayadNu->text().trimmed(),
            .price = CxPrice->TryValue().value_or(Currency()),
            .due = QDateTime(FarsiStrToDate(EdTarikh->text()), QTime(0, 0)),
            .userCode = CxCheqeUserCode->text().trimmed(),
            .description = cxCheqeDesk->text().trimmed(),
            .jary = payment_ ? QString() : CxJary->text().trimmed(),
            .bankName = payment_ ? QString() : CxBankName->currentText().trimmed(),
            .city = payment_ ? QString() : Cx_City->text().trimmed(),
            .branchCode = payment_ ? QString() : Cx_BrCode->text().trimmed(),
            .branchName = payment_ ? QString() : Cx_BrName->text().trimmed(),
            .bankAccount = payment_ ? Label13->text().trimmed() : QString()};
}

// Hands a valid cheque to the parent and stays open for the next one. Validation runs before the
// parent is tested, so its messages appear even without a parent, but then nothing is stored.
void TFVajhModati::Save()
{
    if (!ValidateCheque() || !parent_)
        return;
    const TChequeLine line = Line();
    bool stored = false;
    switch (mode_) {
    case TVajhModatiMode::Voucher: stored = parent_->SaveNewVajhModati(line); break;
    case TVajhModatiMode::Edit: stored = parent_->SaveNewVajhModatiInEditResid(line); break;
    case TVajhModatiMode::Opening: stored = parent_->SaveNewVajhModatiInBYearCheqe(line); break;
    }
    // A cheque the parent refused keeps what was typed, and the series stays where it is.
    if (stored)
        ResetChequeLine();
}

// Prepares the next cheque of a series once the parent has stored one: the date, the number and
// the endorsement number move on, while the price and description are emptied. The bank, jary and
// branch boxes keep their text, as cheques of a series often share them.
void TFVajhModati::ResetChequeLine()
{
    // The date just stored is the base of the month step, so a row of cheques falls due month
    // after month. If it can't be turned into a date, the box stays as it is.
    const QDateTime due(FarsiStrToDate(EdTarikh->text()), QTime(0, 0));
    if (due.isValid())
        EdTarikh->SetDate(DateToFarsiStr(CalIncMonth(0, 1, due)));
    // Read before the box is overwritten, because it is the base for the next number when no leaf
    // is found.
    const QString number = CxCheqeNo->text().trimmed();
    bool leaf = false;
    // The leaves are read anew because the cheque just stored may have used one. The first leaf
    // then left is proposed; a received cheque, or a payment without free leaves, takes the number
    // following the stored one.
    if (payment_) {
        readLeaves();
        if (MSDCheqe.Active() && !MSDCheqe.IsEmpty()) {
            MSDCheqe.First();
            CxCheqeNo->setText(MSDCheqe.FieldByName(u"SerialForm").AsString());
            Co_Cheqe->SetKeyValue(CxCheqeNo->text());
            leaf = true;
        }
    }
    if (!leaf)
        CxCheqeNo->setText(NextChequeNumber(number));
    // The emptied price makes ValidateCheque refuse the next cheque until an amount is typed, so
    // an old amount is not carried over unnoticed.
    CxPrice->SetValue(Currency());
    const QString user = CxCheqeUserCode->text().trimmed();
    bool ok = false;
    // Counts on from the code in the box, not from the database, so a number the user typed sets
    // the series: 100 is followed by 101. An empty box stays empty.
    const qint64 n = user.toLongLong(&ok);
    if (ok)
        CxCheqeUserCode->setText(QString::number(n + 1));
    // The description is composed again when its box next gets the focus. The focus then goes to
    // the cheque number for a payment or a ticked Ch_Input, skipping the drawer's boxes, and
    // otherwise to the bank name.
    cxCheqeDesk->clear();
    (payment_ || Ch_Input->isChecked() ? static_cast<QWidget*>(CxCheqeNo) : static_cast<QWidget*>(CxBankName))->setFocus();
}

// Ties the watched boxes together: leaving a list brings its labels up to date, and Enter and Up
// walk through the boxes. A key handled here returns true, so neither the box nor the dialog sees
// it; everything else goes on to QDialog.
bool TFVajhModati::eventFilter(QObject* o, QEvent* e)
{
    QLineEdit* bankName = CxBankName->lineEdit();
    if (e->type() == QEvent::FocusIn && o == cxCheqeDesk) {
        // Composed anew at each entry, so the text follows the number, date and code as they stand
        // now. Text typed here earlier is replaced when the box is entered again.
        cxCheqeDesk->setText(GeneratedDescription());
    } else if (e->type() == QEvent::FocusOut && o == L_AccSelected) {
        chooseAccount();
    } else if (e->type() == QEvent::FocusOut && o == cxExtLookupComboBox1) {
        // Opening the drop-down list or switching to another window also sends FocusOut. Neither
        // means the user is done with the box, so the bank is taken over only for the other
        // reasons.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            chooseBank();
    } else if (e->type() == QEvent::FocusOut && o == EdTarikh) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // The visibility test keeps the message away when the box loses the focus because the
        // dialog is closing.
        if (!EdTarikh->IsValid() && isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Queued, so the message and the return of the focus wait until the focus change under
            // way has finished; done at once, the box receiving the focus could take it back.
            QMetaObject::invokeMethod(this, [this] {
                ShowMsg(kMsgChequeBadDate);
                EdTarikh->setFocus();
            }, Qt::QueuedConnection);
        }
    } else if (e->type() == QEvent::KeyPress && o == CxBankName) {
        // The bank name box has the focus and hands typed keys to its line edit directly,
        // past the filters on it (the completion's Backspace and Insert, Enter here): send
        // them through, leaving the box its list keys and the dialog Esc.
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
        const bool listKey = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown
                             || k == Qt::Key_F4 || (ke->modifiers() & Qt::AltModifier);
        // Tab and Backtab stay with the box so that the normal focus order works.
        if (!listKey && k != Qt::Key_Escape && k != Qt::Key_Tab && k != Qt::Key_Backtab) {
            // sendEvent runs the line edit's filters, this one included, so the same key comes
            // back with the line edit as its object and Enter is handled below. Returning true
            // keeps the box from passing the key on a second time, which would type the letter
            // twice.
            QCoreApplication::sendEvent(bankName, e);
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        const bool up = k == Qt::Key_Up;
        // Returns true so that each branch can move the focus and mark the key as used in one
        // statement.
        const auto go = [](QWidget* w) {
            w->setFocus();
            return true;
        };
        // Up is not handled for the bank name, since the box needs it to step through its list.
        if (o == bankName && enter)
            return go(CxJary);
        // Without a choice Enter is not used up here and the focus stays. The labels are filled
        // before the focus moves on.
        if (o == L_AccSelected && enter && L_AccSelected->HasChoice()) {
            chooseAccount();
            return go(payment_ ? static_cast<QWidget*>(cxExtLookupComboBox1) : static_cast<QWidget*>(CxBankName));
        }
        if (o == cxExtLookupComboBox1 && enter && cxExtLookupComboBox1->HasChoice()
            && !cxExtLookupComboBox1->currentText().isEmpty()) {
            chooseBank();
            return go(CxCheqeNo);
        }
        // From here Enter leads through city, branch code, branch name, cheque number, sayad,
        // price, date, endorsement number and description, and Up leads back the same way. A box
        // added to the dialog needs its place in both directions.
        if (o == CxJary && (enter || up))
            return go(enter ? static_cast<QWidget*>(Cx_City) : static_cast<QWidget*>(CxBankName));
        if (o == Cx_City && (enter || up))
            return go(enter ? static_cast<QWidget*>(Cx_BrCode) : static_cast<QWidget*>(CxJary));
        if (o == Cx_BrCode && (enter || up))
            return go(enter ? static_cast<QWidget*>(Cx_BrName) : static_cast<QWidget*>(Cx_City));
        if (o == Cx_BrName && (enter || up))
            return go(enter ? static_cast<QWidget*>(CxCheqeNo) : static_cast<QWidget*>(Cx_BrCode));
        if (o == CxCheqeNo) {
            if (enter)
                return go(Cx_SayadNu);
            // Up leaves the cheque's own boxes for the side in use: the bank list for a payment,
            // the last drawer box for a receipt. The hidden side's boxes must not be a target.
            if (up)
                return go(payment_ ? static_cast<QWidget*>(cxExtLookupComboBox1) : static_cast<QWidget*>(Cx_BrName));
            // Down opens the leaf list only when it is visible and has leaves; otherwise the key
            // goes on to the box itself.
            if (k == Qt::Key_Down && Co_Cheqe->isVisible() && MSDCheqe.Active() && !MSDCheqe.IsEmpty()) {
                Co_Cheqe->DropDown();
                return true;
            }
        }
        if (o == Cx_SayadNu && (enter || up))
            return go(enter ? static_cast<QWidget*>(CxPrice) : static_cast<QWidget*>(CxCheqeNo));
        if (o == CxPrice && (enter || up))
            return go(enter ? static_cast<QWidget*>(EdTarikh) : static_cast<QWidget*>(Cx_SayadNu));
        if (o == EdTarikh && (enter || up))
            return go(enter ? static_cast<QWidget*>(CxCheqeUserCode) : static_cast<QWidget*>(CxPrice));
        if (o == CxCheqeUserCode) {
            if (enter || up)
                return go(enter ? static_cast<QWidget*>(cxCheqeDesk) : static_cast<QWidget*>(EdTarikh));
            // F2 asks for the next number just as the button does, but only while the cursor is in
            // this box.
            if (k == Qt::Key_F2) {
                SpeedButton2Click();
                return true;
            }
        }
        if (o == cxCheqeDesk && (enter || up)) {
            if (up)
                return go(CxCheqeUserCode);
            // Enter in the last box saves, so a series can be typed without the mouse. Save puts
            // the focus on the right box itself, whether the cheque was stored or an entry
            // refused.
            Save();
            return true;
        }
    }
    // The FocusIn and FocusOut branches end here too, so the boxes still receive those events and
    // can finish their own focus handling.
    return QDialog::eventFilter(o, e);
}

void ShowVajhModati(QWidget* owner, TVajhLineParent* parent, const TVajhModatiOpen& open)
{
    // The dialog lives on the stack for the length of the modal run, so owner and parent must
    // outlive this call.
    TFVajhModati f(owner, parent, open);
    ui::ExecModal(f);
    // The parent's lines are refreshed however the dialog was closed, because cheques may have
    // been stored before the user pressed Esc.
    if (parent)
        parent->RefreshVajhLines();
}

/*
 * Shows account, cheque and bank summaries and a phone-book search form, each on its own page of a
 * single dialog. RegisterAlertScreen puts lambdas into the shared StatusPopupPeer; each call
 * builds a TFAlert on the stack, selects a page, fills it where there is data to show, and runs it
 * modally. The page has to be current before a cheque is loaded, because Cala_Status_Cheqe, the OK
 * button and the key handling all go by the current page. Amounts are held as Currency beside
 * their labels, so balances are worked out from numbers and not from formatted text. The document
 * numbers on the cheque pages lead on to other screens through drillDown, while the phone-book
 * page hands its conditions back in Filter.
 */
#include "treasury/UAlert.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "ledger/UArticleSource.h"
#include "ledger/USanad.h"
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UTreasuryAccounts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kMsgAlertNoParty = QStringLiteral("کد شخص يا شرکت مورد نظر صحيح نمي باشد");
const QString kMsgAlertNoBank = QStringLiteral("کد بانک مورد نظر صحيح نمي باشد");
const QString kMsgAlertBadDate = QStringLiteral("يک تاريخ معتبر وارد نماييد");
const QString kMsgAlertPastDate = QStringLiteral("تاريخ مورد نظر نمي توان از تاريخ امروز کوچکتر باشد!");

// The paid page's state texts.
QString paidStateText(int state)
{
    // Paid cheques use 7 to 9 of the Ch_Status column, received ones 0 to 6 in receivedStateText.
    // Any other value gives an empty text, so the status label goes blank.
    switch (state) {
    case 7: return QStringLiteral("پاس نشده");
    case 8: return QStringLiteral("وصول شده");
    case 9: return QStringLiteral("عودت شده");
    default: return {};
    }
}

// The received page's state texts and the kinds of status-change document as the state
// before the change.
QString receivedStateText(int state)
{
    // The array position is the state number, so the order of the texts matters: state 0 is the
    // first text and state 6 the last. A new state needs both a new entry and a higher bound in
    // the check below, which keeps -1 or 7 from reading outside the array.
    static const char16_t* const texts[] = {u"موجود", u"در جريان وصول", u"برگشت شده", u"وصول شده",
                                            u"عودت شده", u"نقد شده", u"واگذار شده"};
    return state >= 0 && state < 7 ? QString::fromUtf16(texts[state]) : QString();
}
// Returns nullopt, not an empty text, for an unknown kind, so that receivedCheque can tell "no
// text for this" from a text to be shown.
std::optional<QString> cscKindText(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("در جريان وصول قرار داده شده");
    case 2: return QStringLiteral("در جريان وصول ");
    case 3: return QStringLiteral("دريافتي موجود");
    case 4: return QStringLiteral("واگذار شده");
    default: return std::nullopt;
    }
}

// The zero fraction is dropped before the digits are grouped, so the grouping is applied to the
// text in its final length.
QString amountText(const Currency& c) { return ui::GroupDigits(ui::DropZeroFraction(c.ToPlainString())); }

// One caption and value line of a page. The label member is the address of a dialog field:
// alertPage creates the label and writes its pointer back through it, so the field may be used
// only after alertPage has returned.
struct TAlertRow {
    const char16_t* caption;
    QLabel** label;
    const char* name;
};

// Builds a page with a titled frame and one grid row per entry, captions in column 0 and value
// labels in column 1, and appends it to the stack. The order of the calls therefore fixes the page
// indexes. With firstRow above 0 the rows before it stay free for the caller: the bank page passes
// 2, so its amounts start in row 2 and rows 0 and 1 take the date and the bank.
QWidget* alertPage(QStackedWidget* pages, const char* name, const QString& title, std::initializer_list<TAlertRow> rows,
                   int firstRow = 0)
{
    auto* page = ui::Named(new QWidget(pages), name);
    auto* pv = new QVBoxLayout(page);
    auto* frame = new QGroupBox(title, page);
    auto* g = new QGridLayout(frame);
    int r = firstRow;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf16(row.caption), frame), r, 0);
        *row.label = ui::Named(new QLabel(frame), row.name);
        (*row.label)->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption
        (*row.label)->setMinimumWidth(180);
        g->addWidget(*row.label, r, 1);
        ++r;
    }
    g->setColumnStretch(1, 1);
    pv->addWidget(frame);
    pv->addStretch();
    pages->addWidget(page);
    return page;
}

// The popup's caption for each page.
QString pageCaption(int index)
{
    // The cases are positions in Page_Asly, in the order in which the constructor adds the pages.
    // Moving or inserting a page there means changing the numbers here; the default covers 4 and
    // 5.
    switch (index) {
    case 0: return QStringLiteral("خلاصه وضعيت حساب شخص");
    case 1: return QStringLiteral("خلاصه وضعيت چک دريافتي");
    case 2: return QStringLiteral("موازنه نسبي موجودي بانک");
    case 3: return QStringLiteral("جستجو در دفترچه تلفن");
    default: return QStringLiteral("خلاصه وضعيت چک پرداختي");
    }
}

} // namespace

// Builds every page at once, whichever will be shown, and leaves TAB_Havale current. The callers
// switch to the page they need before they fill it. Widgets get a parent on creation, so Qt
// deletes them together with the dialog.
TFAlert::TFAlert(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FAlert"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    Page_Asly = ui::Named(new QStackedWidget(this), "Page_Asly");
    v->addWidget(Page_Asly);

    TAB_SHAKHS = alertPage(Page_Asly, "TAB_SHAKHS", QStringLiteral("خلاصه وضعيت حساب شخص :  "),
                           {{u"نام شخص/شرکت:", &L_SH_NAME, "L_SH_NAME"},
                            {u"کــــد :", &L_SH_CODE, "L_SH_CODE"},
                            {u"کد حســــــابداري :", &L_SH_CODE_HES, "L_SH_CODE_HES"},
                            {u"اعتبار :", &L_SH_ATEBAR, "L_SH_ATEBAR"},
                            {u"آدرس :", &L_SH_ADRESS, "L_SH_ADRESS"},
                            {u"چکهاي دريافتي وصول نشده:", &L_SH_CH_DAR, "L_SH_CH_DAR"},
                            {u"چکهاي پرداختي پاس نشده:", &L_SH_CH_PAR, "L_SH_CH_PAR"},
                            {u"چک هاي برگشتي :", &L_SH_CH_R, "L_SH_CH_R"},
                            {u"تعداد چک هاي برگشتي:", &L_SH_Ch_RQty, "L_SH_Ch_RQty"},
                            {u"جمع بدهکاري:", &L_SH_BED, "L_SH_BED"},
                            {u"جمع بستانکاري:", &L_SH_BES, "L_SH_BES"},
                            {u"مانده حساب :", &L_SH_MANDE, "L_SH_MANDE"}});
    {
        // The balance's side beside it.
        auto* g = static_cast<QGridLayout*>(L_SH_MANDE->parentWidget()->layout());
        // alertPage has already put L_SH_MANDE into the grid cell, so it is taken out first and
        // then placed in a horizontal layout with L_SH_CHY. That layout goes back to row 11,
        // column 1, because the balance is the twelfth entry of the list above and rows count from
        // 0. An entry added before it shifts this number. The minimum width is cleared so that the
        // side stands close to the amount.
        L_SH_CHY = ui::Named(new QLabel(L_SH_MANDE->parentWidget()), "L_SH_CHY");
        g->removeWidget(L_SH_MANDE);
        L_SH_MANDE->setMinimumWidth(0);
        auto* balance = new QHBoxLayout;
        balance->addWidget(L_SH_MANDE);
        balance->addSpacing(12);
        balance->addWidget(L_SH_CHY);
        balance->addStretch();
        g->addLayout(balance, 11, 1);
        L_SH_ADRESS->setWordWrap(true);
    }

    TAB_CHECK = alertPage(Page_Asly, "TAB_CHECK", QStringLiteral("خلاصه وضعيت چک دريافتي :  "),
                          {{u"شماره چک :", &L_C_No, "L_C_No"},
                           {u"شماره صیادی:", &L_C_Sayad, "L_C_Sayad"},
                           {u"مبلغ چک :", &L_C_Price, "L_C_Price"},
                           {u"تاريخ سررسيد:", &L_C_Date, "L_C_Date"},
                           {u"پشت نويس :", &L_C_UserCode, "L_C_UserCode"},
                           {u"نام بــانک :", &L_C_Bank, "L_C_Bank"},
                           {u"جــاري چک :", &L_C_Jary, "L_C_Jary"},
                           {u"وضعيت فعلي :", &L_C_Status, "L_C_Status"},
                           {u"تاريخ دريـــــــافت :", &L_C_VajhDate, "L_C_VajhDate"},
                           {u"شماره رسيد وجه :", &L_C_NuVajh, "L_C_NuVajh"},
                           {u"سند آخرين تغيير وضعيت :", &L_C_Sanad, "L_C_Sanad"},
                           {u"آخــــــرين تغيير حالت چك:", &L_C_LastCsc, "L_C_LastCsc"},
                           {u": حـالت قبلي چك ", &L_C_PrevState, "L_C_PrevState"},
                           {u"نام اولين پرداخت کننده :", &L_C_Payer, "L_C_Payer"},
                           {u"نام دريافت کننده نهايي  :", &L_C_Holder, "L_C_Holder"}});

    TAB_BANK = alertPage(Page_Asly, "TAB_BANK", QStringLiteral("  موازنه نسبي موجودي بانک در تاريخ خاص  "),
                         {{u"موجودي بانک :", &L_B_Bank, "L_B_Bank"},
                          {u"مبلع اسناد در جريان وصول نزد بانک :", &L_B_InFlow, "L_B_InFlow"},
                          {u"موجودي صندوق:", &L_B_Sandogh, "L_B_Sandogh"},
                          {u"اسناد دريافتي", &L_B_Dar, "L_B_Dar"},
                          {u"اسناد پرداختي", &L_B_Par, "L_B_Par"},
                          {u"موجودي تخميني در تاريخ مد نـــظر ", &L_B_Estimate, "L_B_Estimate"}},
                         2);
    {
        // The date and the bank above the amounts.
        QWidget* frame = L_B_Bank->parentWidget();
        // The cast relies on alertPage giving every frame a QGridLayout. The rows used here are
        // the two that firstRow left free.
        auto* top = static_cast<QGridLayout*>(frame->layout());
        top->addWidget(new QLabel(QStringLiteral("تــاريخ محاسبه  "), frame), 0, 0);
        Date_Sar_Resid = ui::Named(new ui::SolarDateEdit(frame), "Date_Sar_Resid");
        // Starting with today lets the first calculation pass the date check in Cala_Status_Bank
        // without any input.
        Date_Sar_Resid->SetDate(DateToFarsiStr(sys::Clock::Today()));
        top->addWidget(Date_Sar_Resid, 0, 1);
        top->addWidget(new QLabel(QStringLiteral("نام بانک:"), frame), 1, 0);
        L_SelectedBank = ui::Named(new ui::LookupBox(frame), "L_SelectedBank");
        L_SelectedBank->SetClearable(true, QStringLiteral("همه بانکها"));
        L_SelectedBank->setMinimumWidth(200);
        top->addWidget(L_SelectedBank, 1, 1);
        L_BankCode = ui::Named(new QLabel(frame), "L_BankCode");
        L_BankCode->setMinimumWidth(90);
        top->addWidget(L_BankCode, 1, 2);
        B_Recalc = ui::Named(new QPushButton(QStringLiteral("محاسبه مجدد"), frame), "B_Recalc");
        top->addWidget(B_Recalc, 0, 2);
        L_B_Estimate->setStyleSheet(QStringLiteral("font-weight: bold"));
    }
    banks_.SetConnection(&FDM1->MSConnection1);
    L_SelectedBank->SetListSource(&banks_, QStringLiteral("Acc_Code"), QStringLiteral("Acc_Name"),
                                  {{QStringLiteral("Acc_Name"), QStringLiteral("نام حساب")},
                                   {QStringLiteral("Owner_Name"), QStringLiteral("بانک")},
                                   {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب")}});
    // Choosing a bank recalculates at once, while a changed date has no connection here and takes
    // effect with the next calculation.
    connect(B_Recalc, &QPushButton::clicked, this, &TFAlert::Cala_Status_Bank);
    connect(L_SelectedBank, &ui::LookupBox::Chosen, this, &TFAlert::Cala_Status_Bank);

    TAB_TEL = ui::Named(new QWidget(Page_Asly), "TAB_TEL");
    {
        auto* pv = new QVBoxLayout(TAB_TEL);
        auto* frame = new QGroupBox(QStringLiteral(" جستجوي مشخصات خاص در دفترچه تلفن "), TAB_TEL);
        auto* g = new QGridLayout(frame);
        int r = 0;
        // Adds a caption and its edit in the next grid row. The counter r is captured by reference
        // and advanced once per field, so the birthday line and the buttons continue below the
        // last one. The event filter is what makes Enter step from field to field.
        auto field = [&](const QString& caption, const char* name) {
            g->addWidget(new QLabel(caption, frame), r, 0);
            auto* e = ui::Named(new QLineEdit(frame), name);
            g->addWidget(e, r++, 1, 1, 2);
            e->installEventFilter(this);
            return e;
        };
        E_Name = field(QStringLiteral("نــــام :"), "E_Name");
        E_Mail = field(QStringLiteral("E-mail :"), "E_Mail");
        E_Tel1 = field(QStringLiteral("تلفن 1 :"), "E_Tel1");
        E_Tel2 = field(QStringLiteral("تلفن 2 :"), "E_Tel2");
        E_Site = field(QStringLiteral("Site :"), "E_Site");
        for (QLineEdit* e : {E_Mail, E_Site})
            e->setLayoutDirection(Qt::LeftToRight);
        auto* birth = new QHBoxLayout;
        Chk_Birth = ui::Named(new QCheckBox(QStringLiteral("نمایش تمام اشخاصی که تاریخ تولدشان تا"), frame), "Chk_Birth");
        Sp_Days = ui::Named(new QSpinBox(frame), "Sp_Days");
        Sp_Days->setRange(1, 50);
        Sp_Days->setValue(1);
        birth->addWidget(Chk_Birth);
        birth->addWidget(Sp_Days);
        birth->addWidget(new QLabel(QStringLiteral("روز آینده است "), frame));
        birth->addStretch();
        g->addLayout(birth, r++, 0, 1, 3);
        B_Search = ui::Named(new QPushButton(QStringLiteral("جستچو"), frame), "B_Search");
        B_Stop = ui::Named(new QPushButton(QStringLiteral("توقف"), frame), "B_Stop");
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(B_Search);
        buttons->addWidget(B_Stop);
        g->addLayout(buttons, r, 0, 1, 3);
        pv->addWidget(frame);
        pv->addStretch();
        Page_Asly->addWidget(TAB_TEL);
        connect(B_Search, &QPushButton::clicked, this, &TFAlert::search);
        connect(B_Stop, &QPushButton::clicked, this, &QDialog::reject);
    }
    // Keeps index 4 occupied, so that TAB_Havale gets index 5, the number used for the first
    // window title below.
    Page_Asly->addWidget(new QWidget(Page_Asly));   // 4: filled by nothing

    TAB_Havale = alertPage(Page_Asly, "TAB_Havale", QStringLiteral("خلاصه وضعيت چک پرداختي"),
                           {{u"شماره چک :", &L_H_No, "L_H_No"},
                            {u"شماره صیادی:", &L_H_Sayad, "L_H_Sayad"},
                            {u"مبلغ چک :", &L_H_Price, "L_H_Price"},
                            {u"تاريخ سررسيد:", &L_H_Date, "L_H_Date"},
                            {u"پشت نويس :", &L_H_UserCode, "L_H_UserCode"},
                            {u"نام بــــانک :", &L_H_Bank, "L_H_Bank"},
                            {u"جــاري چک:", &L_H_Jary, "L_H_Jary"},
                            {u"وضعيت فعلي :", &L_H_Status, "L_H_Status"},
                            {u"تاريخ پـــرداخت:", &L_H_VajhDate, "L_H_VajhDate"},
                            {u"شماره رسيد پرداخت وجه حاوي چک پرداختي:", &L_H_NuVajh, "L_H_NuVajh"},
                            {u"شماره سند حاوي اطلاعات آخرين تغيير وضعيت :", &L_H_Sanad, "L_H_Sanad"},
                            {u"نام دريافت کننده :", &L_H_Receiver, "L_H_Receiver"}});

    // The numbers behind which a document opens.
    for (QLabel* l : {L_C_NuVajh, L_C_Sanad, L_C_LastCsc, L_H_NuVajh, L_H_Sanad}) {
        l->installEventFilter(this);
        l->setToolTip(QStringLiteral("دو بار کليک: مشاهده"));
    }

    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "B_Ok");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(B_Ok);
    v->addLayout(bottom);
    // On the phone-book page OK counts as leaving without a search: only a result of Accepted
    // makes the peer return the filter, and the search button gives that through search. On the
    // other pages it simply closes the popup.
    connect(B_Ok, &QPushButton::clicked, this, [this] {
        if (Page_Asly->currentWidget() == TAB_TEL)
            reject();
        else
            accept();
    });

    // Connected after the pages are added, so the change of page that comes with the first
    // addWidget sets no title. From here on, whoever switches the page gets the matching title
    // with it.
    connect(Page_Asly, &QStackedWidget::currentChanged, this,
            [this](int index) { setWindowTitle(pageCaption(index)); });
    Page_Asly->setCurrentWidget(TAB_Havale);
    setWindowTitle(pageCaption(5));
}

// Keeps the number and its display in step. The totals are later added and subtracted from the
// held values, since the label's text carries digit grouping and is only for reading.
void TFAlert::setAmount(QLabel* label, Currency& held, const Currency& value)
{
    held = value;
    label->setText(amountText(value));
}

// Cala_Status_Guy takes the party code from L_SH_CODE and not from an argument, so the labels have
// to be set before it is called.
void TFAlert::ShowParty(const TPartyStatus& party)
{
    Page_Asly->setCurrentWidget(TAB_SHAKHS);
    L_SH_CODE->setText(party.code.trimmed());
    L_SH_NAME->setText(party.name.trimmed());
    L_SH_CODE_HES->setText(party.account.trimmed());
    L_SH_ATEBAR->setText(party.credit.trimmed());
    L_SH_ADRESS->setText(party.address.trimmed());
    Cala_Status_Guy();
}

// Runs the stored procedure for the code shown, copies its output parameters into labels and held
// amounts, and derives the balance. The balance is shown without a sign, with its side in
// L_SH_CHY: debits of 1500 and credits of 1200 give 300 on the debtor side, and the reverse gives
// 300 on the creditor side.
void TFAlert::Cala_Status_Guy()
{
    int status = 0;
    const bool ok = TryDatabase(objectName(), kMsgDbError, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("usp_Guy_ReView;1"));
        sp.ParamByName(u"Guy_Code").SetAsString(L_SH_CODE->text().trimmed());
        sp.ExecProc();
        status = sp.ReturnValue().toInt();
        // This leaves only the lambda. The output parameters are not read for a non-zero status,
        // and -1 is reported below, after the database work has ended.
        if (status != 0)
            return;
        setAmount(L_SH_CH_DAR, chDar_, sp.ParamByName(u"_SumCh_Dar").AsCurrency());
        setAmount(L_SH_CH_PAR, chPar_, sp.ParamByName(u"_SumCh_Par").AsCurrency());
        setAmount(L_SH_CH_R, chR_, sp.ParamByName(u"_SumRCheqe").AsCurrency());
        L_SH_Ch_RQty->setText(QString::number(sp.ParamByName(u"_CountRCheqe").AsInteger()));
        setAmount(L_SH_BED, bed_, sp.ParamByName(u"_SumBedeh").AsCurrency());
        setAmount(L_SH_BES, bes_, sp.ParamByName(u"_SumBestan").AsCurrency());
    });
    if (!ok)
        return;
    if (status == -1)
        ShowMsg(kMsgAlertNoParty);
    // The balance from the totals as shown.
    if (bed_ == bes_) {
        L_SH_MANDE->setText(QStringLiteral("0"));
        L_SH_CHY->setText(QStringLiteral("بدون مانده حساب"));
    } else if (bed_ > bes_) {
        L_SH_MANDE->setText(amountText(bed_ - bes_));
        L_SH_CHY->setText(QStringLiteral("بدهکار"));
    } else {
        L_SH_MANDE->setText(amountText(bes_ - bed_));
        L_SH_CHY->setText(QStringLiteral("بستانکار"));
    }
}

// Loads the bank accounts under the account head stored in the first AutoCode row, or with an
// empty head when that table has no row. The selection is then cleared, so a calculation that
// follows at once runs without a particular bank.
void TFAlert::PrepareBankPage()
{
    Page_Asly->setCurrentWidget(TAB_BANK);
    TryDatabase(objectName(), kMsgDbError, [&] {
        db::Query h(&FDM1->MSConnection1);
        h.SetSQL(QStringLiteral("SELECT btrim(Acc_Bank_Jary) AS Head FROM dbo.AutoCode ORDER BY R_ID LIMIT 1"));
        h.Open();
        OpenTreasuryAccounts(banks_, TTreasuryAccounts::Bank, h.IsEmpty() ? QString() : h.FieldByName(u"Head").AsString(),
                             false);
    });
    L_SelectedBank->Reload();
    L_SelectedBank->setCurrentIndex(-1);
}

// Estimates the funds on a chosen day, for one bank or, with nothing chosen, for all of them. It
// runs when the page opens, on the recalculate button, on a choice of bank and on Enter in the
// bank box, so it reads its input from the widgets each time.
void TFAlert::Cala_Status_Bank()
{
    const QString code = L_SelectedBank->HasChoice() ? L_SelectedBank->KeyValue().toString().trimmed() : QString();
    L_BankCode->setText(code);
    const QString date = Date_Sar_Resid->Date();
    if (!Date_Sar_Resid->IsValid()) {
        ShowMsg(kMsgAlertBadDate);
        Date_Sar_Resid->setFocus();
        return;
    }
    const QDate at = FarsiStrToDate(date);
    // Today itself is accepted; only earlier days are refused. The check comes after the validity
    // check, so the conversion to a QDate works on a date the edit has accepted.
    if (at < sys::Clock::Today()) {
        ShowMsg(kMsgAlertPastDate);
        Date_Sar_Resid->setFocus();
        return;
    }
    int status = 0;
    const bool ok = TryDatabase(objectName(), kMsgDbError, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("usp_VajhNaghd_ReView;1"));
        // An empty QTime beside a valid date makes QDateTime use midnight, so the procedure
        // receives the start of the day.
        sp.ParamByName(u"AtDAte").SetValue(QDateTime(at, QTime()));
        // No choice goes out as a null parameter and not as an empty code, in keeping with the
        // box's clear text, which stands for all banks.
        sp.ParamByName(u"AccCodeBAnk").SetValue(code.isEmpty() ? QVariant() : QVariant(code));
        sp.ExecProc();
        status = sp.ReturnValue().toInt();
        if (status != 0)
            return;
        setAmount(L_B_Bank, bank_, sp.ParamByName(u"_BankMojodi").AsCurrency());
        setAmount(L_B_InFlow, inFlow_, sp.ParamByName(u"_BankInFlow").AsCurrency());
        setAmount(L_B_Sandogh, box_, sp.ParamByName(u"_SandoghMojodi").AsCurrency());
        setAmount(L_B_Dar, received_, sp.ParamByName(u"_SumCh_Dar").AsCurrency());
        setAmount(L_B_Par, paid_, sp.ParamByName(u"_SumCh_Par").AsCurrency());
    });
    if (!ok)
        return;
    if (status == -1)
        ShowMsg(kMsgAlertNoBank);
    // Received cheques count as money coming in and paid ones as money going out. With 100 in the
    // bank, 20 in collection, 5 in the cash box, 30 in received and 40 in paid cheques, the
    // estimate is 100 + 20 + 5 + 30 - 40 = 115.
    L_B_Estimate->setText(amountText(bank_ + inFlow_ + box_ + received_ - paid_));
}

// Turns the form into a TPhoneBookFilter, without running any query, and closes the dialog as
// accepted. The filter is reset first so that nothing from an earlier run stays in it. Fields that
// are blank after trimming add no condition: a name and a first phone number alone give two
// entries in contains. The number of days is set only when the box is ticked.
void TFAlert::search()
{
    Filter = {};
    Filter.today = sys::Clock::Today();
    const std::pair<QLineEdit*, TPhoneBookFilter::Column> fields[] = {
        {E_Name, TPhoneBookFilter::Column::Name},   {E_Mail, TPhoneBookFilter::Column::Mail},
        {E_Tel1, TPhoneBookFilter::Column::Tel_1}, {E_Tel2, TPhoneBookFilter::Column::Tel_2},
        {E_Site, TPhoneBookFilter::Column::Site}};
    for (const auto& [edit, column] : fields)
        if (!edit->text().trimmed().isEmpty())
            Filter.contains.append({column, edit->text().trimmed()});
    if (Chk_Birth->isChecked() && Sp_Days->value() > 0)
        Filter.birthdayDays = Sp_Days->value();
    accept();
}

// Fills whichever cheque page is current and does nothing on any other page. The id arrives as a
// double and is turned back into an integer for the query; a double holds whole numbers exactly up
// to 2^53.
void TFAlert::Cala_Status_Cheqe(db::Connection& ActiveYearsConnection, double ch_AutoId)
{
    // Compared by address, so only the FDM1 connection object itself counts. drillDown opens
    // nothing for a cheque read through another one.
    company_ = &ActiveYearsConnection == &FDM1->MSConnection1;
    if (Page_Asly->currentWidget() == TAB_CHECK) {
        receivedCheque(ActiveYearsConnection, qint64(ch_AutoId));
        return;
    }
    if (Page_Asly->currentWidget() != TAB_Havale)
        return;
    // Declared outside the lambda because the fields are read after TryDatabase has returned.
    db::Query q(&ActiveYearsConnection);
    const bool ok = TryDatabase(objectName(), {}, [&] {
        // Every value is bound; the recipient and the payment come from the chain's first row.
        q.SetSQL(QStringLiteral(
            "SELECT c.Ch_Sayad, c.Ch_No, c.Ch_ShDate, c.Ch_Status, c.Ch_Price, c.Ch_UserCode, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = f.Ch_DtAcc)) AS Receiver, "
            "hv.Nu_Vajh, dbo.pdate(hv.Tarikh_Vajh) AS VajhDate, "
            "(SELECT h.M_Num FROM dbo.HeadS h WHERE h.A_Num = c.CSC_S_A_Num) AS M_Num, "
            "coalesce(btrim(b.B_Name), ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_P_AccBank))) AS BankName, "
            "btrim(b.B_Jary) AS B_Jary "
            "FROM dbo.Cheqe c "
            "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
            "LEFT JOIN LATERAL (SELECT x.B_Name, x.B_Jary FROM dbo.Bank x WHERE btrim(x.B_Acc_Code) = btrim(c.Ch_P_AccBank) "
            "                   ORDER BY x.B_Code LIMIT 1) b ON true "
            "WHERE c.Ch_AutoId = :Id"));
        q.ParamByName(u"Id").SetValue(qint64(ch_AutoId));
        q.Open();
    });
    // After a failed query or an unknown id the labels stay as they were.
    if (!ok || q.IsEmpty())
        return;
    auto s = [&](const char16_t* f) { return q.FieldByName(f).AsString().trimmed(); };
    L_H_No->setText(s(u"Ch_No"));
    L_H_Sayad->setText(s(u"Ch_Sayad"));
    L_H_Price->setText(amountText(q.FieldByName(u"Ch_Price").AsCurrency()));
    L_H_Date->setText(s(u"Ch_ShDate"));
    L_H_UserCode->setText(s(u"Ch_UserCode"));
    L_H_Bank->setText(s(u"BankName"));
    L_H_Jary->setText(s(u"B_Jary"));
    L_H_Status->setText(paidStateText(q.FieldByName(u"Ch_Status").AsInteger()));
    L_H_VajhDate->setText(s(u"VajhDate"));
    L_H_NuVajh->setText(s(u"Nu_Vajh"));
    L_H_Sanad->setText(s(u"M_Num"));
    L_H_Receiver->setText(s(u"Receiver"));
}

// Works like the paid page, with the payer taken from the first row of the chain and the holder
// from the row asked for. It also stores cscId_ and CscKind, which belong to the cheque now shown.
void TFAlert::receivedCheque(db::Connection& connection, qint64 id)
{
    db::Query q(&connection);
    const bool ok = TryDatabase(objectName(), {}, [&] {
        // The payer and the receipt from the chain's first row, the holder from the row shown,
        // the last status-change document the one whose line wrote the row shown.
        q.SetSQL(QStringLiteral(
            "SELECT c.Ch_Sayad, c.Ch_No, c.Ch_ShDate, c.Ch_Status, c.Ch_Price, c.Ch_UserCode, c.Ch_Place, c.Ch_Jary, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = f.Ch_SeAcc)) AS Payer, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_DtAcc)) AS Holder, "
            "hv.Nu_Vajh, dbo.pdate(hv.Tarikh_Vajh) AS VajhDate, "
            "(SELECT h.M_Num FROM dbo.HeadS h WHERE h.A_Num = c.CSC_S_A_Num) AS M_Num, "
            "csc.Id_Csc, csc.Nu_Csc, csc.CscKind "
            "FROM dbo.Cheqe c "
            "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
            "LEFT JOIN LATERAL (SELECT h.Id_Csc, h.Nu_Csc, h.CscKind FROM dbo.D_Csc d JOIN dbo.H_Csc h ON h.Id_Csc = d.CscId "
            "                   WHERE d.Ch_NewAutoId = c.Ch_AutoId AND h.Nu_Csc IS NOT NULL "
            "                   ORDER BY h.Id_Csc DESC LIMIT 1) csc ON true "
            "WHERE c.Ch_AutoId = :Id"));
        q.ParamByName(u"Id").SetValue(id);
        q.Open();
    });
    if (!ok || q.IsEmpty())
        return;
    auto s = [&](const char16_t* f) { return q.FieldByName(f).AsString().trimmed(); };
    L_C_No->setText(s(u"Ch_No"));
    L_C_Sayad->setText(s(u"Ch_Sayad"));
    L_C_Price->setText(amountText(q.FieldByName(u"Ch_Price").AsCurrency()));
    L_C_Date->setText(s(u"Ch_ShDate"));
    L_C_UserCode->setText(s(u"Ch_UserCode"));
    L_C_Bank->setText(s(u"Ch_Place"));
    L_C_Jary->setText(s(u"Ch_Jary"));
    L_C_Status->setText(receivedStateText(q.FieldByName(u"Ch_Status").AsInteger()));
    L_C_VajhDate->setText(s(u"VajhDate"));
    L_C_NuVajh->setText(s(u"Nu_Vajh"));
    L_C_Sanad->setText(s(u"M_Num"));
    L_C_LastCsc->setText(s(u"Nu_Csc"));
    // The label shows Nu_Csc, but the document is opened by Id_Csc, so the id has to be kept apart
    // from the text.
    cscId_ = q.FieldByName(u"Id_Csc").AsLargeInt();
    CscKind = q.FieldByName(u"CscKind").AsInteger();
    // A kind outside 1-4 leaves the previous-state text as it was.
    if (const std::optional<QString> before = cscKindText(CscKind))
        L_C_PrevState->setText(*before);
    L_C_Payer->setText(s(u"Payer"));
    L_C_Holder->setText(s(u"Holder"));
}

// Opens the document behind a double-clicked number and then closes the popup. Receipt and voucher
// numbers are parsed back from the label's text, so those labels must hold the bare number without
// digit grouping.
void TFAlert::drillDown(QLabel* label)
{
    const QString text = label->text().trimmed();
    // Nothing behind the numbers of another year's cheque (the caller disables the pages).
    if (text.isEmpty() || !company_ || !label->isEnabled())
        return;
    TScreenOpener* opener = ScreenOpener();
    if (label == L_C_NuVajh || label == L_H_NuVajh) {
        // The accounts' own message when they are not set, and the popup stays.
        if (!CheckVajhAccounts())
            return;
        // One call serves both pages: the second argument is true for the number on the paid page
        // and false for the one on the received page.
        TActionDef def = MoneyDocumentAction(text.toLongLong(), label == L_H_NuVajh, Qt::NoModifier);
        def.find = TFindKind::Replace;
        def.oneAtATime.clear();
        if (opener)
            opener->Run(def);
    } else if (label == L_C_Sanad || label == L_H_Sanad) {
        if (UserAccess.FSanad != TAccessForms::NoAccess)
            ShowSanad(text.toInt());
    } else if (label == L_C_LastCsc) {
        if (opener && cscId_ != 0) {
            const TActionDef def = ArticleSourceAction({QStringLiteral("NuCsc"), cscId_}, Qt::NoModifier, nullptr);
            if (!def.formClass.isEmpty())
                opener->Run(def);
        }
    }
    // Reached from every branch except a failed account check, so the popup also closes when the
    // user has no access to vouchers or there is no opener.
    accept();
}

// Serves two unrelated groups of widgets: the clickable numbers on the cheque pages and the edits
// of the phone-book page. For the numbers only the double click is consumed; other events return
// false and go on to the label itself.
bool TFAlert::eventFilter(QObject* o, QEvent* e)
{
    auto* label = qobject_cast<QLabel*>(o);
    if (label && (label == L_C_NuVajh || label == L_C_Sanad || label == L_C_LastCsc || label == L_H_NuVajh ||
                  label == L_H_Sanad)) {
        switch (e->type()) {
        case QEvent::Enter:
            label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; text-decoration: underline"));
            break;
        case QEvent::Leave:
            label->setStyleSheet({});
            break;
        case QEvent::MouseButtonDblClick:
            drillDown(label);
            return true;
        default:
            break;
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves through the phone-book fields, from the last to the search button.
            QWidget* next = o == E_Name  ? static_cast<QWidget*>(E_Mail)
                            : o == E_Mail ? static_cast<QWidget*>(E_Tel1)
                            : o == E_Tel1 ? static_cast<QWidget*>(E_Tel2)
                            : o == E_Tel2 ? static_cast<QWidget*>(E_Site)
                            : o == E_Site ? static_cast<QWidget*>(B_Search)
                                          : nullptr;
            if (next) {
                next->setFocus();
                // Returning true stops the key here. Otherwise it would pass from the line edit to
                // the dialog, where QDialog presses the default button on Enter. After E_Site the
                // focus is on the search button, so the next Enter starts the search.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFAlert::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();   // Esc closes with OK on every page
        return;
    }
    // Has to come before the general Enter check below, which would swallow the key. Enter in the
    // bank box recalculates if a bank is chosen and otherwise does nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Page_Asly->currentWidget() == TAB_BANK &&
        L_SelectedBank->hasFocus()) {
        if (L_SelectedBank->HasChoice())
            Cala_Status_Bank();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Page_Asly->currentWidget() == TAB_BANK)
        return;   // no default button closes the page
    QDialog::keyPressEvent(e);
}

void TFAlert::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Page_Asly->currentWidget() == TAB_TEL)
        E_Name->setFocus();
    else if (Page_Asly->currentWidget() == TAB_BANK && L_SelectedBank->count() > 0)
        QTimer::singleShot(0, L_SelectedBank, [b = L_SelectedBank] {
            b->setFocus();
            b->DropDown();
        });
}

// Has to run before other code asks StatusPopupPeer for one of these popups, since the handlers
// are assigned here. Each one finishes loading before ExecModal, which returns only when the user
// closes the dialog.
void RegisterAlertScreen()
{
    TStatusPopupPeer& peer = StatusPopupPeer();
    peer.party = [](QWidget* owner, const TPartyStatus& party) {
        TFAlert a(owner);
        a.ShowParty(party);
        ui::ExecModal(a);
    };
    peer.bank = [](QWidget* owner) {
        TFAlert a(owner);
        a.PrepareBankPage();
        a.Cala_Status_Bank();
        ui::ExecModal(a);
    };
    peer.cheque = [](QWidget* owner, const TChequeStatus& cheque) {
        TFAlert a(owner);
        // The page is chosen first because Cala_Status_Cheqe looks at it to decide which query to
        // run.
        a.Page_Asly->setCurrentWidget(cheque.received ? a.TAB_CHECK : a.TAB_Havale);
        // Disabling the stack disables the labels in it, which is what drillDown tests through
        // isEnabled. The OK button lies outside the stack and keeps working.
        a.Page_Asly->setEnabled(cheque.drillDowns);
        a.Cala_Status_Cheqe(cheque.connection ? *cheque.connection : FDM1->MSConnection1, double(cheque.id));
        ui::ExecModal(a);
    };
    peer.phoneBook = [](QWidget* owner) -> std::optional<TPhoneBookFilter> {
        TFAlert a(owner);
        a.Page_Asly->setCurrentWidget(a.TAB_TEL);
        // Leaving through the stop or OK button yields nullopt, which differs from a filter
        // without conditions. The filter is returned by value, as the dialog ends with this call.
        if (ui::ExecModal(a) != QDialog::Accepted)
            return std::nullopt;
        return a.Filter;
    };
}

/*
 * Lists the direct postings of one kind over a date range and lets the user delete, edit, reprint
 * or export them. The DirectKinds table drives the window, and current_ points at the entry being
 * shown. Choosing a kind goes through loadKind, which checks the right and the dates before
 * reading MsList; the row commands then work on the current row of MsList. Delete and edit first
 * read the sent flag afresh from the database. The edit dialog is filled by a list of steps and
 * shown without waiting, and the list is refreshed when this window becomes active again.
 */
#include "ledger/UView_DirectInsanad.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenSteps.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "platform/db/Currency.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNoDataToReprint = QStringLiteral("داده اي براي چاپ وجود ندارد");
const QString kSentNoDelete = QStringLiteral("اطلاعات مربوط به سند خودکار قبلا برای مرکز ارسال شده است و قابل حذف نمی باشد");
const QString kSentNoEdit = QStringLiteral("اطلاعات مربوط به سند خودکار قبلا برای مرکز ارسال شده است و قابل اصلاح نمی باشد");

// Del_DirectSanad;1 with the row's kind and number; the activity's text is the kind's.
TOperation deleteOperation(const QString& code)
{
    // The operation holds no values of its own: args and the last activity entry name fields,
    // which are looked up in the record given to RunOperation. The outcomes map the procedure's
    // result code to its message, 1 being the success.
    return TOperation{
        .procedure = QStringLiteral("Del_DirectSanad;1"),
        .args = {"D_Kind", "D_Nu"},
        .outcomes = {{1, "حذف ثبت مستقيم در سند با موفقيت انجام شد "},
                     {-1, "شماره ثبت مستقيم در سند وجود ندارد."},
                     {-2, "سند حاوي ثبت مورد نظر قطعي شده است."},
                     {-3, "با حذف این سند ، در تراکنش های کارت اعتباری تداخل بوجود می آید."},
                     {-5, "بروز خطا در حذف مستقيم در سند"}},
        .failure = QStringLiteral("بروز خطا در حذف مستقيم در سند"),
        .error = kMsgDbError,
        .errorDetail = true,
        .activity = {AcKindDelete, DirectDeleteActivityText(code), QStringLiteral("D_Nu")},
    };
}

// Where a control of the edit dialog's page takes its value from.
enum class Src { DebitCode, DebitName, CreditCode, CreditName, Date, Price, Fish, Note, BankCost };

// Pairs a widget's object name in the edit dialog with the value it receives; DirectEditSteps
// turns each pair into one Text step.
struct TControl {
    const char* name;
    Src src;
};

// The page's controls as the dialog names them; in a transfer the first pair is the
// credit (source) side, the second the debit (destination) side. A look-up takes the
// account's code (and shows its name), a code label the code; the account fields of the
// account-to-account page show the names.
std::vector<TControl> pageControls(KindOfFormDirectSabtInSanad k)
{
    using K = KindOfFormDirectSabtInSanad;
    // The switch has no default, so a new kind must get its own case; otherwise the empty list
    // below leaves its page without values.
    switch (k) {
    case K::Fs_Hazineh:   // the expense is the debit account, the payer the credit one
        return {{"LU_MoeinCode", Src::DebitCode}, {"LbMoeinCode", Src::DebitCode}, {"LbCodeTarafHesab", Src::CreditCode},
                {"LbNameTarafHesab", Src::CreditName}, {"Date", Src::Date}, {"cxCurrencyEdit1", Src::Price},
                {"Fish", Src::Fish}, {"EdNote", Src::Note}, {"Cx_BCost", Src::BankCost}};
    case K::Fs_Daramad:   // the income is the credit account, the receiver the debit one
        return {{"LU_MoeinCode", Src::CreditCode}, {"LbMoeinCode", Src::CreditCode}, {"LbCodeTarafHesab", Src::DebitCode},
                {"LbNameTarafHesab", Src::DebitName}, {"Date", Src::Date}, {"cxCurrencyEdit1", Src::Price},
                {"Fish", Src::Fish}, {"EdNote", Src::Note}};
    case K::Fs_VarizS2B:
        return {{"Lookup_Sandogh", Src::CreditCode}, {"Lookup_Bank", Src::DebitCode}, {"L_Sandogh", Src::CreditCode},
                {"L_Bank", Src::DebitCode}, {"TaEdit", Src::Date}, {"C_MABLAGH", Src::Price}, {"T_SH_FISH", Src::Fish},
                {"T_SHARH", Src::Note}};
    case K::Fs_VarizB2B:
        return {{"LookUp_Bank1", Src::CreditCode}, {"Lookup_Bank2", Src::DebitCode}, {"L_Bank1", Src::CreditCode},
                {"L_Bank2", Src::DebitCode}, {"CX_Date", Src::Date}, {"Cx_Price", Src::Price}, {"Cx_Fish", Src::Fish},
                {"T_Desc", Src::Note}, {"Cx_B2BCost", Src::BankCost}};
    case K::Fs_VarizB2S:
        return {{"Cx_Bank", Src::CreditCode}, {"Cx_Sandogh", Src::DebitCode}, {"Cx_LBank", Src::CreditCode},
                {"Cx_LSandogh", Src::DebitCode}, {"BSDate", Src::Date}, {"BsPrice", Src::Price}, {"BsFish", Src::Fish},
                {"BsDesc", Src::Note}, {"Cx_B2SCost", Src::BankCost}};
    case K::Fs_VarizS2S:
        return {{"LookUp_Sandogh1", Src::CreditCode}, {"LookUp_Sandogh2", Src::DebitCode}, {"L_Sandogh1", Src::CreditCode},
                {"L_Sandogh2", Src::DebitCode}, {"SDate", Src::Date}, {"SPrice", Src::Price}, {"SFish", Src::Fish},
                {"SDesc", Src::Note}};
    case K::FS_Hesab:
        return {{"BE_Hesab1", Src::CreditName}, {"BE_Hesab2", Src::DebitName}, {"Hesab1", Src::CreditCode},
                {"Hesab2", Src::DebitCode}, {"HDate", Src::Date}, {"HPrice", Src::Price}, {"HFish", Src::Fish},
                {"HDesc", Src::Note}};
    }
    return {};
}

// A null amount becomes empty text rather than a zero, so a posting without a bank cost leaves
// that box blank.
QString amountText(const QVariant& v)
{
    return v.isNull() ? QString() : Currency::FromString(v.toString()).ToPlainString();
}

} // namespace

// The list is built once and lives until the program ends, so pointers to its entries, such as
// current_, stay valid. Its order is also the order of the buttons: B_Kinds[i] belongs to entry i.
// The shortcuts do not follow that order: the fourth entry is Ctrl+5 and the fifth Ctrl+4. Entries
// are filled by position, so the values must keep the order of the members of TDirectKind.
const QList<TDirectKind>& DirectKinds()
{
    using K = KindOfFormDirectSabtInSanad;
    static const QList<TDirectKind> kinds = {
        {K::Fs_Hazineh, QStringLiteral("هزينه   Ctrl+1"), Qt::Key_1, QStringLiteral("TH"), QStringLiteral("ليست ثبت هاي خودکار هزينه"),
         QStringLiteral("Rep_DirectSanad_Hazine"), QStringLiteral("FR_Direct_Hazineh"), 0, QStringLiteral("Tb_HD"),
         QStringLiteral("CreateHazineDetail"), QStringLiteral("ثبت هزينه Ctrl+1"), QStringLiteral("ثبت هزينه"), 171010,
         QStringLiteral("  ثبت هزينه")},
        {K::Fs_Daramad, QStringLiteral("درآمد   Ctrl+2 "), Qt::Key_2, QStringLiteral("TD"), QStringLiteral("ليست ثبت هاي خودکار درآمد"),
         QStringLiteral("Rep_DirectSanad_Daramad"), QStringLiteral("FR_Direct_Daramad"), 1, QStringLiteral("Tb_HD"),
         QStringLiteral("CreateDaramadDetail"), QStringLiteral("ثبت درآمد Ctrl+2"), QStringLiteral("ثبت درآمد"), 171011,
         QStringLiteral("  ثبت درآمد")},
        {K::Fs_VarizS2B, QStringLiteral("اتقال وجه از صندوق به بانک   Ctrl+3"), Qt::Key_3, QStringLiteral("SB"),
         QStringLiteral("ليست ثبت هاي خودکار انتقال از صندوق به بانک"), QStringLiteral("Rep_DirectSanad_S2B"),
         QStringLiteral("F_SabtS2B"), 2, QStringLiteral("Tb_S2B"), QStringLiteral("CreateSandoghBankDetail"),
         QStringLiteral("انتقال وجه از صندوق به بانک Ctrl+3"), QStringLiteral("انتقال وجه از صندوق به بانك"), 171012,
         QStringLiteral(" ثبت انتقال از صندوق به بانک")},
        {K::Fs_VarizB2B, QStringLiteral("انتقال وجه از بانک به بانک    Ctrl+5"), Qt::Key_5, QStringLiteral("BB"),
         QStringLiteral("ليست ثبت هاي خودکار انتقال از بانک به بانک"), QStringLiteral("Rep_DirectSanad_B2B"),
         QStringLiteral("F_SabtB2B"), 3, QStringLiteral("Tb_B2B"), QStringLiteral("CreateBankToBankDetail"),
         QStringLiteral("انتقال وجه از بانک به بانک Ctrl+5"), QStringLiteral("انتقال وجه از بانك به بانك"), 1710,
         QStringLiteral(" ثبت انتقال از بانک به بانک")},
        {K::Fs_VarizB2S, QStringLiteral("انتقال وجه از بانک به صندوق   Ctrl+4"), Qt::Key_4, QStringLiteral("BS"),
         QStringLiteral("ليست ثبت هاي خودکار انتقال از بانک به صندوق"), QStringLiteral("Rep_DirectSanad_B2S"),
         QStringLiteral("F_SabtB2S"), 4, QStringLiteral("Tb_B2S"), QStringLiteral("CreateBankSandoghDetail"),
         QStringLiteral("انتقال وجه از بانک به صندوق Ctrl+4"), QStringLiteral("انتقال وجه از بانك به صندوق"), 1710,
         QStringLiteral(" ثبت انتقال از بانک به صندوق")},
        {K::Fs_VarizS2S, QStringLiteral("انتقال وجه از صندوق به صندوق    Ctrl+6"), Qt::Key_6, QStringLiteral("SS"),
         QStringLiteral("ليست ثبت هاي خودکار انتقال از صندوق به صندوق"), QStringLiteral("Rep_DirectSanad_S2S"),
         QStringLiteral("F_SabtS2S"), 5, QStringLiteral("Tb_S2S"), QStringLiteral("CreateSandoghDetail"),
         QStringLiteral("انتقال وجه از صندوق به صندوق  Ctrl+6"), QStringLiteral("انتقال وجه از صندوق به صندوق"), 1710,
         QStringLiteral(" ثبت انتقال از صندوق به صندوق")},
        {K::FS_Hesab, QStringLiteral("انتقال وجه بين حسابها    Ctrl+7"), Qt::Key_7, QStringLiteral("HH"),
         QStringLiteral("ليست ثبت هاي خودکار انتقال از حساب به حساب"), QStringLiteral("Rep_DirectSanad_H2H"),
         QStringLiteral("F_SabtH2H"), 6, QStringLiteral("Tb_H2H"), QStringLiteral("CreateHtoHDetail"),
         QStringLiteral("انتقال وجه بين حسابها Ctrl+7"), QStringLiteral("انتقال وجه بين حساب ها"), 171013,
         QStringLiteral(" ثبت انتقال ازحساب به حساب")},
    };
    return kinds;
}

// Blanks around the code and its case do not matter, so " th " finds TH. Null means that no entry
// has the code; PV is such a code, although it has an activity text below. Callers must test the
// result.
const TDirectKind* DirectKindOfCode(const QString& code)
{
    for (const TDirectKind& k : DirectKinds())
        if (k.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString DirectDeleteActivityText(const QString& code)
{
    // The keys are upper case, which is why the code is trimmed and raised before the look-up. An
    // unknown code gives an empty text, not an error.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("TH"), QStringLiteral(" ثبت هزينه")},
        {QStringLiteral("TD"), QStringLiteral(" ثبت درآمد")},
        {QStringLiteral("SB"), QStringLiteral(" واريز وجه از صندوق به بانك")},
        {QStringLiteral("BB"), QStringLiteral(" واريز وجه از بانك به بانك")},
        {QStringLiteral("BS"), QStringLiteral(" واريز وجه از بانك به صندوق")},
        {QStringLiteral("HH"), QStringLiteral(" انتقال وجه از يك حساب به حساب ديگر")},
        {QStringLiteral("SS"), QStringLiteral(" واريز وجه از صندوق به صندوق")},
        {QStringLiteral("PV"), QStringLiteral(" اسناد مربوط به در?افت وجوه از صندوقداران")},
    };
    return texts.value(code.trimmed().toUpper());
}

// Turns one row into the ordered script that fills the edit dialog, without touching the dialog
// itself. The order matters: the chosen posting and the page come first, then the preparation
// call, then the control values. EditCurrent can thus give up at the call before any value is
// written, and the values are set after whatever the preparation did. An expense gives 6 opening
// steps, 9 controls and 2 closing fields, 17 in all; an income has 8 controls and one Hide step,
// also 17.
std::vector<TScreenStep> DirectEditSteps(const TDirectKind& kind, const TRecord& row)
{
    std::vector<TScreenStep> steps = {
        {.kind = TScreenStep::Field, .target = QStringLiteral("SelectedSanad"), .value = row.Value(u"M_Num").toInt()},
        {.kind = TScreenStep::Field, .target = QStringLiteral("SelectedNu"), .value = row.Value(u"D_Nu").toInt()},
        {.kind = TScreenStep::Field, .target = QStringLiteral("DPrice"), .value = amountText(row.Value(u"D_Price"))},
        {.kind = TScreenStep::Page, .target = kind.page},
        {.kind = TScreenStep::Field, .target = QStringLiteral("FormKind"), .value = kind.dialogKind},
        {.kind = TScreenStep::Call, .target = kind.prepare},
    };
    for (const TControl& c : pageControls(kind.kind)) {
        // Stays empty when the row has nothing for the source, and the step is still added, so the
        // control is set to blank instead of keeping what it held.
        QString v;
        switch (c.src) {
        case Src::DebitCode: v = row.Text(u"Acc_Bedeh"); break;
        case Src::DebitName: v = row.Text(u"Bedeh_Name"); break;
        case Src::CreditCode: v = row.Text(u"Acc_Bestan"); break;
        case Src::CreditName: v = row.Text(u"Bestan_Name"); break;
        case Src::Date: v = DateToFarsiStr(row.Value(u"D_Date").toDateTime()); break;
        case Src::Price: v = amountText(row.Value(u"D_Price")); break;
        case Src::Fish: v = row.Text(u"D_Nubarge"); break;
        case Src::Note: v = row.Text(u"D_Note"); break;
        case Src::BankCost: v = amountText(row.Value(u"Bank_Cost")); break;
        }
        steps.push_back({.kind = TScreenStep::Text, .target = QString::fromLatin1(c.name), .value = v});
    }
    // Income names the same page as expense, but its control list has no bank cost, so that part
    // of the shared page is hidden.
    if (kind.kind == KindOfFormDirectSabtInSanad::Fs_Daramad)
        steps.push_back({.kind = TScreenStep::Hide, .target = QStringLiteral("PBCost")});
    // The kind comes from the row and not from the table entry, so the dialog gets the code
    // exactly as stored.
    steps.push_back({.kind = TScreenStep::Field, .target = QStringLiteral("DKind"), .value = row.Text(u"D_Kind")});
    steps.push_back({.kind = TScreenStep::Field, .target = QStringLiteral("DNU"), .value = row.Value(u"D_Nu").toInt()});
    return steps;
}

TFView_DirectInsanad::TFView_DirectInsanad(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FView_DirectInsanad"));
    setWindowTitle(QStringLiteral("مشاهده و حذف ثبت هاي خودکار"));
    setMinimumSize(900, 520);
    auto* root = new QVBoxLayout(this);

    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(8);
    // Buttons are appended in table order; loadKind and layOutKindButtons rely on equal indexes in
    // B_Kinds and DirectKinds.
    for (const TDirectKind& k : DirectKinds()) {
        auto* b = new QPushButton(k.button, this);
        b->setObjectName(QStringLiteral("B_") + k.code);
        // A click toggles a checkable button by itself, before the kind is loaded; loadKind then
        // sets every button again from current_.
        b->setCheckable(true);
        b->setAutoDefault(false);
        kinds->addWidget(b);
        B_Kinds << b;
        connect(b, &QPushButton::clicked, this, [this, kind = k.kind] { LoadKind(kind); });
    }
    kinds->addStretch();
    root->addLayout(kinds);

    L_Title = ui::Named(new QLabel(this), "L_Title");
    QFont tf = L_Title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.2);
    L_Title->setFont(tf);
    L_Title->setAlignment(Qt::AlignCenter);
    root->addWidget(L_Title);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("از تاريخ:"), this));
    E_From = ui::Named(new ui::SolarDateEdit(this), "E_From");
    bar->addWidget(E_From);
    bar->addWidget(new QLabel(QStringLiteral("تا تاريخ:"), this));
    E_To = ui::Named(new ui::SolarDateEdit(this), "E_To");
    bar->addWidget(E_To);
    for (ui::SolarDateEdit* e : {E_From, E_To}) {
        e->setInputMask(QStringLiteral("9999/99/99"));
        e->setLayoutDirection(Qt::LeftToRight);
        e->setFixedWidth(100);
    }
    // Reload returns at once while no kind is shown, so a date changed before the first choice
    // reads nothing.
    ui::ChainDateRange(E_From, E_To, [this] { Reload(); });
    B_Filter = ui::Named(new QPushButton(QStringLiteral("اعمال فيلتر"), this), "B_Filter");
    bar->addWidget(B_Filter);
    bar->addStretch();
    B_Delete = ui::Named(new QPushButton(QStringLiteral("حذف    Del"), this), "B_Delete");
    B_Edit = ui::Named(new QPushButton(QStringLiteral("اصلاح    F4"), this), "B_Edit");
    B_Print = NewPrintButton(this, [this] { PrintCurrent(); }, [this](grid::ExportFormat f) { Export(f); },
                             QStringLiteral("چاپ مجدد    Ctrl+P"));
    B_Back = ui::Named(new QPushButton(QStringLiteral(" بازگشت   Esc"), this), "B_Back");
    for (QPushButton* b : {B_Filter, B_Delete, B_Edit})
        b->setAutoDefault(false);
    bar->addWidget(B_Delete);
    bar->addWidget(B_Edit);
    bar->addWidget(B_Print);
    B_Back->setAutoDefault(false);
    bar->addWidget(B_Back);
    root->addLayout(bar);

    MsList.SetConnection(&company());
    // The upper bound is the start of the day after the last date, so a posting at 15:30 on the
    // closing day is still included, which a plain <= on the date would drop. The left joins keep
    // a posting whose account or voucher is not found; its name or M_Num is then null. Besides the
    // displayed columns, the query brings fields the commands need: DS_ID to find a row again,
    // D_Kind for deleting, and D_Date and the account codes for the edit dialog.
    MsList.SetSQL(QStringLiteral(
        "SELECT d.DS_ID, d.D_Kind, d.D_Nu, d.D_Date, dbo.pdate(d.D_Date) AS S_Date, d.D_Price, d.Bank_Cost, d.D_Note, d.D_Nubarge, d.Acc_Bedeh, "
        "d.Acc_Bestan, btrim(ab.Acc_Name) AS Bedeh_Name, btrim(ac.Acc_Name) AS Bestan_Name, h.M_Num, d.Sanad_A_Num, "
        "coalesce(d.SDtoCnt, false) AS SDtoCnt, d.SDtoCntDate, d.cntActID "
        "FROM dbo.DirectInSanad d LEFT JOIN dbo.Accounting_Code ab ON ab.Acc_Code = d.Acc_Bedeh "
        "LEFT JOIN dbo.Accounting_Code ac ON ac.Acc_Code = d.Acc_Bestan LEFT JOIN dbo.HeadS h ON h.A_Num = d.Sanad_A_Num "
        "WHERE d.D_Kind = :Kind AND d.D_Date >= CAST(:FromDate AS date) AND d.D_Date < CAST(:ToDate AS date) + 1 "
        "ORDER BY d.DS_ID"));
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->SetColumns({{QStringLiteral("D_Nu"), QStringLiteral("ش.ثبت"), 80, true, true},
                      {QStringLiteral("M_Num"), QStringLiteral("سند"), 80, true, true},
                      {QStringLiteral("Bedeh_Name"), QStringLiteral("حساب بدهکار"), 110, true, true},
                      {QStringLiteral("Bestan_Name"), QStringLiteral("حساب بستانکار"), 110, true, true},
                      {QStringLiteral("S_Date"), QStringLiteral("تاريخ"), 80, true, true},
                      {QStringLiteral("D_Price"), QStringLiteral("مبلغ"), 100, true, true},
                      {QStringLiteral("Bank_Cost"), QStringLiteral("کارمزد"), 80, true, true},
                      {QStringLiteral("D_Note"), QStringLiteral("شرح"), 120, true, true},
                      {QStringLiteral("D_Nubarge"), QStringLiteral("شماره فيش"), 80, true, true}});
    Grid->SetDataSet(&MsList);
    Grid->SetFilterRowVisible(true);
    // Evaluated when a name is asked for, so the export takes the title of the kind shown at that
    // moment, or the window's title before the first choice.
    Grid->SetExportName([this] { return current_ ? current_->title : windowTitle(); });
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    connect(B_Filter, &QPushButton::clicked, this, &TFView_DirectInsanad::Reload);
    connect(B_Delete, &QPushButton::clicked, this, &TFView_DirectInsanad::DeleteCurrent);
    connect(B_Edit, &QPushButton::clicked, this, &TFView_DirectInsanad::EditCurrent);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });

    // The default range: to today, from the year's first day ("BY") or so many days ago.
    const QDate today = sys::Clock::Today();
    E_To->SetDate(DateToFarsiStr(today));
    // With a day count of 30 and today 30 April, the range starts on 31 March. Setting the dates
    // only prepares the range; the list stays closed until a kind is chosen.
    E_From->SetDate(DateToFarsiStr(CompanyOptions().RepAccount_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                       ? YearBeginDate.date()
                                       : today.addDays(-CompanyOptions().RepAccount_DayAgo)));
    // Comes after SetColumns, so the columns exist when the layout is restored.
    Grid->RestoreLayout();
    updateCommands();
}

void TFView_DirectInsanad::FormShow() { E_From->setFocus(); }

bool TFView_DirectInsanad::has(const TDirectKind& k, int member) const
{
    return UserAccess.Has(QStringView(k.right), TypeAmaliat(member));
}

// Sets the buttons by the year's state alone. The user's right depends on the kind and is checked
// when the command runs.
void TFView_DirectInsanad::updateCommands()
{
    const bool open = YearTakesChanges(TYearWork::Data);
    B_Delete->setEnabled(open);
    // The edit dialog is the treasury's; until it is built the command can only fail.
    B_Edit->setEnabled(open && IsFormRegistered(kDirectEditDialog));
}

// Entry by enum value, used by the kind buttons. False means the kind is not in the table, or that
// loadKind did not bring up its list.
bool TFView_DirectInsanad::LoadKind(KindOfFormDirectSabtInSanad kind)
{
    for (const TDirectKind& k : DirectKinds())
        if (k.kind == kind)
            return loadKind(k);
    return false;
}

// Shows a kind and reads its postings. A refusal leaves the kind shown before, with its button and
// list, untouched. Past that check, the kind, button and title change even when a date is invalid,
// so correcting the date and filtering again reads the new kind.
bool TFView_DirectInsanad::loadKind(const TDirectKind& k)
{
    // Makes the pressed buttons mirror current_: one is down at most, and none before the first
    // kind is accepted.
    const auto press = [this] {
        for (int i = 0; i < B_Kinds.size(); ++i)
            B_Kinds[i]->setChecked(current_ && DirectKinds()[i].kind == current_->kind);
    };
    if (!has(k, FA_View)) {
        press();   // the button pressed stays as the kind shown
        ShowRefusal(TRefusal::Screen);
        return false;
    }
    // Keeps the address of a table entry, so k must come from DirectKinds and never from a local
    // copy.
    current_ = &k;
    press();
    L_Title->setText(k.title);
    // The focus goes to the first box that is invalid: to E_From if it is wrong, otherwise to
    // E_To.
    if (!E_From->IsValid() || !E_To->IsValid()) {
        ShowMsg(QStringLiteral("لطفا تاريخ معتبر وارد نماييد"));
        (E_From->IsValid() ? E_To : E_From)->setFocus();
        return false;
    }
    return TryDatabase(objectName(), kMsgDbError, [&] {
        // The query is closed first, because the new kind and dates count only from the next Open.
        // The boxes hold solar date text, which is converted to real dates for the comparison in
        // SQL.
        MsList.Close();
        BindParams(MsList, {{"Kind", k.code},
                            {"FromDate", FarsiStrToDate(E_From->Date())},
                            {"ToDate", FarsiStrToDate(E_To->Date())}});
        MsList.Open();
    });
}

// Runs the whole of loadKind again, so the right and both dates are checked anew on each filtering
// and after a delete.
void TFView_DirectInsanad::Reload()
{
    if (current_)
        loadKind(*current_);
}

// Reads one value of one posting straight from the table, past the rows already loaded in MsList.
// The result tells whether the query went through, not whether the posting exists: for a missing
// row, out stays null. The id is bound as a parameter, but expression becomes part of the SQL
// text, so it must be fixed text written in the code, as with both callers' expressions here.
bool TFView_DirectInsanad::readPosting(int id, const char* expression, QVariant& out)
{
    out = QVariant();
    return TryDatabase(objectName(), kMsgDbError, [&] {
        db::ParamList p;
        p.Reshape({QStringLiteral("Id")});
        p.ByName(QStringLiteral("Id")).SetAsInteger(id);
        const auto r = company().ExecuteNamed(
            QStringLiteral("SELECT %1 FROM dbo.DirectInSanad WHERE DS_ID = :Id").arg(QString::fromLatin1(expression)), p);
        if (!r.rows.isEmpty())
            out = r.rows.first().at(0);
    });
}

// Opens the list on one given posting: its kind is looked up first, because the list holds a
// single kind at a time. The dates in the boxes still apply, so a posting outside the range is not
// found and the list simply stays on its own row.
void TFView_DirectInsanad::FilterSabt(int Ds_Id)
{
    QVariant kind;
    if (!readPosting(Ds_Id, "D_Kind", kind))
        return;
    const QString code = kind.toString();
    // A posting that does not exist gives a null kind and so an empty code; like an unknown code,
    // it ends here without a message.
    const TDirectKind* k = code.isEmpty() ? nullptr : DirectKindOfCode(code);
    if (!k || !loadKind(*k))
        return;
    if (MsList.Locate(u"DS_ID", QVariantList{Ds_Id}))
        Grid->SyncSelection();
}

void TFView_DirectInsanad::DeleteCurrent()
{
    // The Del key calls this method directly, so the button's state has to be tested here and not
    // only on the button.
    if (!current_ || !B_Delete->isEnabled())
        return;
    if (!has(*current_, FA_Del)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgNothingToDelete);
        return;
    }
    // The button was enabled when the window was built; the year is asked again in case it has
    // been closed since.
    if (!YearTakesChanges(TYearWork::Data)) {
        ShowMsg(kMsgYearClosed);
        return;
    }
    // The loaded rows may be older than the last sending, so the flag is read from the database.
    // If the posting is gone meanwhile, sent stays null and counts as false; the procedure then
    // answers -1, that the number does not exist.
    QVariant sent;
    if (!readPosting(MsList.FieldByName(u"DS_ID").AsInteger(), "coalesce(SDtoCnt, false)", sent))
        return;
    if (sent.toBool()) {
        ShowMsg(kSentNoDelete);
        return;
    }
    if (!AskYesNo(QStringLiteral("آيا مطمئن به حذف هستيد ؟")))
        return;
    const TRecord rec = TRecord::FromRow(MsList);
    // The list is read again only after a success; otherwise the row stays in place under the
    // error message. The kind is taken from the row being deleted.
    if (RunOperation(deleteOperation(rec.Text(u"D_Kind")), rec, objectName()).Ok())
        Reload();
}

// Goes through the same kind of checks as a delete, then builds the dialog and plays the steps of
// DirectEditSteps into it. The dialog stays hidden until the last step, so the user never sees it
// half filled, and nothing is saved here.
void TFView_DirectInsanad::EditCurrent()
{
    if (!current_ || !B_Edit->isEnabled())
        return;
    if (!has(*current_, FA_Edit)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgNothingToEdit);
        return;
    }
    QVariant sent;
    if (!readPosting(MsList.FieldByName(u"DS_ID").AsInteger(), "coalesce(SDtoCnt, false)", sent))
        return;
    if (sent.toBool()) {
        ShowMsg(kSentNoEdit);
        return;
    }
    QWidget* dlg = CreateRegisteredForm(kDirectEditDialog, this);
    if (!dlg)
        return;
    dlg->setWindowFlag(Qt::Window);
    // The dialog frees itself on closing, so no pointer to it may be kept after show().
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    for (const TScreenStep& s : DirectEditSteps(*current_, TRecord::FromRow(MsList))) {
        // The kind's preparation tells whether the user may post the kind anew; without
        // that right (it says so) the dialog is not shown.
        if (s.kind == TScreenStep::Call && s.target == current_->prepare && !dynamic_cast<TStepTaker*>(dlg)) {
            // Starts false and is set only by a method that runs and returns true. A dialog
            // without such a method makes invokeMethod fail and is dropped the same way. The
            // direct connection runs the call at once, which is what makes its result readable
            // here.
            bool granted = false;
            if (!QMetaObject::invokeMethod(dlg, s.target.toLatin1().constData(), Qt::DirectConnection, Q_RETURN_ARG(bool, granted))
                || !granted) {
                // The dialog is neither shown nor closed on this path, so WA_DeleteOnClose would
                // not free it.
                dlg->deleteLater();
                return;
            }
            // The preparation has just run, so its step must not also go through ApplyScreenStep.
            // A dialog that is a TStepTaker skips this branch and gets the call there like any
            // other step.
            continue;
        }
        ApplyScreenStep(dlg, s);
    }
    // show() does not wait for the dialog, so the list cannot be reloaded here; event() does it on
    // the way back.
    dlg->show();
}

void TFView_DirectInsanad::PrintCurrent()
{
    if (!current_ || !MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kNoDataToReprint);
        return;
    }
    // The group may offer several reports; an empty name or a failed load ends the printing
    // without a further message from here.
    const QString name = FDM1->CreateSelectReport(current_->reportGroup);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The parameter is set between loading and showing, as it belongs to the loaded report. It
    // takes the row's DS_ID, which is unique, while the list also has a D_Nu.
    FDM1->frxReport1.Params(QStringLiteral("DirectSanad"))
        .ByName(QStringLiteral("D_NU"))
        .SetAsInteger(MsList.FieldByName(u"DS_ID").AsInteger());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFView_DirectInsanad::Export(grid::ExportFormat format) { ExportUnderSwitch(*Grid, format, this); }

void TFView_DirectInsanad::keyPressEvent(QKeyEvent* e)
{
    // Digits of the numeric keypad carry an extra modifier; dropping it lets Ctrl+1 work from
    // there too.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    // An exact comparison: Ctrl+Shift+1 is not a shortcut here and goes on to the base class.
    if (mods == Qt::ControlModifier) {
        for (const TDirectKind& k : DirectKinds())
            if (e->key() == k.key) {
                loadKind(k);
                return;
            }
        if (e->key() == Qt::Key_P) {
            PrintCurrent();
            return;
        }
    }
    if (mods == Qt::NoModifier) {
        // Only keys that the focused widget left unhandled arrive here, so a Delete used for
        // editing text in a date box does not delete a posting.
        switch (e->key()) {
        case Qt::Key_Delete:
            DeleteCurrent();
            return;
        case Qt::Key_F4:
            EditCurrent();
            return;
        case Qt::Key_Escape:
            // Clicking the button keeps a single way out for the key and the mouse.
            B_Back->click();
            return;
        default:
            break;
        }
    }
    TQxForm::keyPressEvent(e);
}

// Back from the edit dialog: the list is read again, so a saved change shows.
bool TFView_DirectInsanad::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && current_ && MsList.Active()) {
        // Refresh may move the current row, so its DS_ID is kept beforehand; 0 stands for an empty
        // list. If the posting has gone, Locate fails and the selection is left alone.
        const int id = MsList.IsEmpty() ? 0 : MsList.FieldByName(u"DS_ID").AsInteger();
        TryDatabase(objectName(), kMsgDbError, [&] { MsList.Refresh(); });
        if (id && MsList.Locate(u"DS_ID", QVariantList{id}))
            Grid->SyncSelection();
    }
    // The base class must still get the event, since the refresh is only an addition to its
    // handling.
    return TQxForm::event(e);
}

// The seven kinds share the window's width.
void TFView_DirectInsanad::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    layOutKindButtons();
}

// The kind's name in as many lines as the button's width needs, its key on the last.
static QString kindCaption(const QString& button, const QFontMetrics& fm, int width)
{
    // The captions hold runs of blanks before the shortcut; these are folded to one so that
    // splitting and measuring see single spaces.
    const QString text = button.simplified();
    const qsizetype key = text.indexOf(QStringLiteral("Ctrl+"));
    const QString name = key < 0 ? text : text.left(key).trimmed();
    QStringList lines;
    QString line;
    for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
        const QString tried = line.isEmpty() ? word : line + u' ' + word;
        // Words are added while the line still fits. With width 70, words of 30 and a space of 5,
        // two words take 65 and stay together, while a third would make 100 and starts a new line.
        // A word wider than the button gets a line of its own, since an empty line is never
        // closed.
        if (!line.isEmpty() && fm.horizontalAdvance(tried) > width) {
            lines << line;
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty())
        lines << line;
    if (key >= 0)
        lines << text.mid(key);
    return lines.join(u'\n');
}

void TFView_DirectInsanad::layOutKindButtons()
{
    // The width inside the window's margins, less the 8 pixels between each two.
    const int client = layout() ? layout()->contentsRect().width() : width();
    // With 900 pixels and seven buttons, 900 / 7 gives 128, so each is 120 wide: 840 with six gaps
    // of 8 makes 888, which fits. At 300 pixels the result would be 34, so the floor of 40
    // applies. B_Kinds must not be empty here, as its size is the divisor.
    const int w = std::max(40, client / int(B_Kinds.size()) - 8);
    for (int i = 0; i < B_Kinds.size(); ++i) {
        QPushButton* b = B_Kinds[i];
        b->setFixedWidth(w);
        // The caption is always built from the table and not from the button's present text, so
        // line breaks of an earlier width do not pile up. It is wrapped 12 pixels narrower than
        // the button, which leaves room for its frame.
        b->setText(kindCaption(DirectKinds()[i].button, b->fontMetrics(), w - 12));
    }
}

// Has to run before the window can be created by name through the registry.
void RegisterViewDirectInsanadScreen() { RegisterScreen<TFView_DirectInsanad>(QStringLiteral("TFView_DirectInsanad")); }

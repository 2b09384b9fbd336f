/*
 * Lists received cheques by state, payer, receiver, due dates and amount, and starts the status
 * view, averaging, SMS, printing and a search over all years from there. Compute copies MsList's
 * rows into the in-memory RepDCheqe, adding the tick that Average and SendSms read through
 * TickedRows. ChooseYear picks the database: a null years_ means the main connection, otherwise
 * the shared FDM2->TmpConnection, which the search over the years borrows and hands back. TEST_MOD
 * records that filters changed since the last Compute, so Print recomputes first; NewSearch is set
 * when the rows or the search terms change.
 */
#include "treasury/URepDaryaftee.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDueDateAveraging.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "ledger/UAccountReport.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "treasury/UAlert.h"
#include "treasury/UChequeList.h"
#include "treasury/URepCHaqePardakhty.h"
#include "treasury/UResidVajh.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FRepCHaqeDaryaftee");
// The arguments are passed by name, so their order is free, but the names after the colons must
// match the keys that Arguments fills. The casts give each value its type even when it is NULL.
const QString kCall = QStringLiteral(
    "dbo.Rep_DCHeqe(Ch_Status => CAST(:Ch_Status AS integer), AzDAte => CAST(:AzDAte AS timestamp), "
    "TaDate => CAST(:TaDate AS timestamp), DahandehAcc => CAST(:DahandehAcc AS text), "
    "Ch_Price => CAST(:Ch_Price AS numeric), Ch_Price_Status => CAST(:Ch_Price_Status AS integer), "
    "GirandehAcc => CAST(:GirandehAcc AS text))");
// A date box holding this text has no bound; dateOf turns it into an empty string.
const QString kNoDate = QStringLiteral("0000/00/00");

// The rows' fields, as the list holds them with the tick.
const struct {
    // The order matters, because Compute appends values by position. The first 17 entries follow
    // the SELECT list of MsList one for one, and Chk comes last to take the false added after
    // them. A new column has to go into both lists at the same place.
    const char* name;
    db::FieldKind kind;
} kFields[] = {
    {"Ch_AutoId", db::FieldKind::LargeInt}, {"Ch_No", db::FieldKind::String},      {"Ch_UserCode", db::FieldKind::String},
    {"Pardakht_Be", db::FieldKind::String}, {"F_status", db::FieldKind::String},   {"shdate", db::FieldKind::String},
    {"BrName", db::FieldKind::String},      {"BrCode", db::FieldKind::String},     {"BCity", db::FieldKind::String},
    {"Ch_Place", db::FieldKind::String},    {"Ch_Jary", db::FieldKind::String},    {"Ch_Price", db::FieldKind::Numeric},
    {"Ch_Sayad", db::FieldKind::String},    {"Ch_Desc", db::FieldKind::String},    {"Daryaft_Az", db::FieldKind::String},
    {"TarafMob", db::FieldKind::String},    {"HV_Date", db::FieldKind::String},    {"Chk", db::FieldKind::Boolean},
};

// Codes 0 to 6 index the names, so 3 gives "وصــــول شـده"; a number outside that range, such as
// 7, or a text that is no number is shown as it came.
QString yearsStateName(const QVariant& v)
{
    bool ok = false;
    const int s = v.toInt(&ok);
    static const char16_t* const names[] = {u"وصـــول نشـده", u"در جريان وصول", u"برگـــشت شده", u"وصــــول شـده",
                                            u"عــودت شـــده", u"نـــقد شـــده", u"خــــرج شــده"};
    return ok && s >= 0 && s < 7 ? QString::fromUtf16(names[s]) : v.toString();
}

} // namespace

// The company and telephone values carry their own leading line break, so each starts a new line
// wherever the pattern puts its key, and the pattern needs no break before them.
QString ExpandChequeSmsText(const QString& pattern, const TChequeSmsValues& v)
{
    return ExpandSmsKeys(pattern,
                         {{QStringLiteral("GName"), v.payer},
                          {QStringLiteral("Tarikh"), v.due},
                          {QStringLiteral("NuCheqe"), v.number},
                          {QStringLiteral("Price"), v.amount},
                          {QStringLiteral("Bank"), v.bank},
                          {QStringLiteral("CoName"), QStringLiteral("\r\n") + v.company},
                          {QStringLiteral("CoTel"), QStringLiteral("\r\n") + v.telephone}},
                         true);
}

namespace {

// The fields of the search in every year, the table empty.
void cheqeInYearsTable(db::MemTable& into)
{
    // The old fields are dropped first, since the function runs once in the constructor and again
    // for each search, and would otherwise add them twice. The order is fixed by
    // GetDataOfCheqeInOderYears, which appends the eleven queried columns and then the year's
    // name.
    into.ClearFields();
    for (const char* f : {"GName", "GTel", "GMobile", "Gaddr", "GCode", "ChDesc", "Chstatus", "ChPlace", "ChJary"})
        into.AddField(QString::fromLatin1(f), db::FieldKind::String);
    into.AddField(QStringLiteral("ChPrice"), db::FieldKind::Numeric);
    into.AddField(QStringLiteral("ChDate"), db::FieldKind::String);
    into.AddField(QStringLiteral("dbyear"), db::FieldKind::String);
    into.CreateTable();
}

} // namespace

// Looks the number up in each year's database of the active company, newest year first, and
// gathers the hits in one table. Other years are read through the shared spare connection, so the
// caller passes in keepDatabase the database that connection was serving, or an empty string if it
// served none. Errors from the database are not caught here; SearchInYears wraps the call in
// TryDatabase.
void GetDataOfCheqeInOderYears(const QString& number, db::MemTable& into, const QString& keepDatabase)
{
    cheqeInYearsTable(into);
    const auto years = FDM0->MDB_Connection
                           .Execute(QStringLiteral("SELECT Year_Id, Year_Name, Year_DbNAme FROM dbo.Years WHERE Co_Id = $1 "
                                                   "ORDER BY Year_Sall DESC"),
                                    {FDM0->Active_Co_Id})
                           .rows;
    const QString sql = QStringLiteral("SELECT GName, GTel, GMobile, Gaddr, GCode, ChDesc, Chstatus, ChPlace, ChJary, ChPrice, ChDate "
                                       "FROM dbo.CheqeByNumber($1)");
    // Records whether the spare connection was moved at all; a search that needed only the main
    // connection leaves it untouched.
    bool spareUsed = false;
    // Runs the same query on whichever connection it is given and labels the hits with the year,
    // since the rows themselves do not tell which database they came from.
    auto take = [&](db::Connection& c, const QString& yearName) {
        for (const auto& r : c.Execute(sql, {number}).rows) {
            QVariantList values;
            // Column 6 is Chstatus, the one value translated on the way: a 5 there is stored as
            // "نـــقد شـــده". The other ten are copied as they are, and the year's name follows
            // as the twelfth value.
            for (int i = 0; i < 11; ++i)
                values << (i == 6 ? QVariant(yearsStateName(r.at(i))) : r.at(i));
            values << yearName.trimmed();
            into.AppendRecord(values);
        }
    };
    // With no years listed for the company, the open database is still searched, and its hits
    // carry an empty year.
    if (years.isEmpty()) {
        take(FDM1->MSConnection1, QString());
    }
    for (const auto& y : years) {
        const QString name = y.at(1).toString(), database = y.at(2).toString().trimmed();
        // The active year is already open on the main connection, so the spare one is not needed
        // for it.
        if (y.at(0).toInt() == FDM0->Active_Year_Id) {
            take(FDM1->MSConnection1, name);
            continue;
        }
        if (database.isEmpty() || !FDM0->Is_DB_InDbCatalog(database))
            continue;   // a year whose database is gone: left out
        spareUsed = true;
        // From here until the end of the search the spare connection serves another database, also
        // for a form whose list is set to it.
        FDM2->ConnectTmpConnection(database);
        take(FDM2->TmpConnection, name);
    }
    // Puts the spare connection back on the caller's database, or resets it if the caller used
    // none. Without this, a report open on another year would run its next query against the last
    // year searched.
    if (spareUsed) {
        if (keepDatabase.isEmpty())
            FDM2->ResetTmpConnection();
        else
            FDM2->ConnectTmpConnection(keepDatabase);
    }
    into.First();
}

TFRepCHaqeDaryaftee::TFRepCHaqeDaryaftee(QWidget* owner) : TQxForm(owner), MsList(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("گزارش چکها دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(900, 600);
    auto* root = new QVBoxLayout(this);

    // The header's strips: the state keys and the function keys.
    auto* keys = new QHBoxLayout;
    const QStringList stateKeys = {QStringLiteral("C+1=تمام چكها"), QStringLiteral("C+2 = موجود "), QStringLiteral("C+3=جريان وصول"),
                                   QStringLiteral("C+4=برگشت شده"), QStringLiteral("C+5 = وصول شده"), QStringLiteral("C+6 = عودت شده"),
                                   QStringLiteral("C+7 = نقد شده"), QStringLiteral("C+8=خرج شده")};
    // Button i stands for item i of RgState, although its object name counts from one: BState1
    // selects item 0, all cheques.
    for (int i = 0; i < stateKeys.size(); ++i) {
        auto* b = ui::Named(new QPushButton(stateKeys.at(i), this), qPrintable(QStringLiteral("BState%1").arg(i + 1)));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The state has to be set first, because Compute reads it from RgState.
            RgState->SetItemIndex(i);
            Compute();
        });
        keys->addWidget(b);
    }
    root->addLayout(keys);

    auto* top = new QHBoxLayout;
    RgState = ui::Named(new ui::RadioGroup(QStringLiteral(" انتخاب نوع چک "),
                                           {QStringLiteral("تمام چکها"), QStringLiteral("چکهاي موجود"), QStringLiteral("در جريان وصول"),
                                            QStringLiteral("برگشت شده"), QStringLiteral("وصول شده"), QStringLiteral("عودت شده"),
                                            QStringLiteral("نقد شده"), QStringLiteral("خرج شده")},
                                           this),
                        "RgState");
    // The query gets these values, not the item's position: "all" is null and the others are one
    // less than their index, so item 4, "وصول شده", sends 3.
    RgState->SetValues({QVariant(), 0, 1, 2, 3, 4, 5, 6});
    // The form starts on the cheques on hand. The signals are not connected yet, so this neither
    // sets TEST_MOD nor calls stateChanged, which the constructor therefore calls itself further
    // down.
    RgState->SetItemIndex(1);
    top->addWidget(RgState);

    auto* filters = new QGroupBox(QStringLiteral("محدوده"), this);
    auto* fg = new QGridLayout(filters);
    CX_Years = ui::Named(new QComboBox(filters), "CX_Years");
    LPayer = ui::Named(new QLabel(filters), "LPayer");
    LReceiver = ui::Named(new QLabel(filters), "LReceiver");
    for (QLabel* l : {LPayer, LReceiver}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(220);
    }
    BPayer = ui::Named(new QPushButton(QStringLiteral("F2 = انتخاب دهنده چك"), filters), "BPayer");
    BReceiver = ui::Named(new QPushButton(QStringLiteral("F3 = انتخاب گيرنده چك"), filters), "BReceiver");
    EdFrom = ui::Named(new ui::SolarDateEdit(filters, ui::SolarDateEdit::Entry::AfterCentury), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(filters, ui::SolarDateEdit::Entry::AfterCentury), "EdTo");
    EdFrom->setMaximumWidth(100);
    EdTo->setMaximumWidth(100);
    EdPrice = ui::Named(new ui::CurrencyEdit(filters), "EdPrice");
    EdPrice->setMaximumWidth(160);
    RgCompare = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("مساوي"), QStringLiteral("بزرگتر"), QStringLiteral("کوچکتر")},
                                             filters, Qt::Horizontal),
                          "RgCompare");
    // Equal is sent as 5, greater as 6 and less as 4; the order of the items on screen has no
    // meaning for the query.
    RgCompare->SetValues({5, 6, 4});
    RgCompare->SetItemIndex(0);
    fg->addWidget(new QLabel(QStringLiteral("دوره مـــالي :"), filters), 0, 0);
    fg->addWidget(CX_Years, 0, 1, 1, 2);
    // This caption and the receiver's have no member of their own; eventFilter knows them by
    // object name, so the names must stay the same in both places.
    fg->addWidget(ui::Named(new QLabel(QStringLiteral("  چکهاي دريافت شده از   :"), filters), "LPayerCaption"), 1, 0);
    fg->addWidget(LPayer, 1, 1, 1, 2);
    fg->addWidget(BPayer, 1, 3);
    fg->addWidget(ui::Named(new QLabel(QStringLiteral("چکهاي پرداخت شده به :"), filters), "LReceiverCaption"), 2, 0);
    fg->addWidget(LReceiver, 2, 1, 1, 2);
    fg->addWidget(BReceiver, 2, 3);
    fg->addWidget(new QLabel(QStringLiteral("از:"), filters), 3, 0);
    fg->addWidget(EdFrom, 3, 1);
    fg->addWidget(new QLabel(QStringLiteral("تا :"), filters), 3, 2);
    fg->addWidget(EdTo, 3, 3);
    fg->addWidget(new QLabel(QStringLiteral("مبلغ:"), filters), 4, 0);
    fg->addWidget(EdPrice, 4, 1);
    fg->addWidget(RgCompare, 4, 2, 1, 2);
    fg->setColumnStretch(4, 1);
    top->addWidget(filters, 1);

    auto* commands = new QVBoxLayout;
    BCompute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "BCompute");
    BReset = ui::Named(new QPushButton(QStringLiteral("مشاهده تمام موارد - حذف محدوده ها"), this), "BReset");
    BStatus = ui::Named(new QPushButton(QStringLiteral("F6= مشاهده وضعيت چک"), this), "BStatus");
    BAverage = ui::Named(new QPushButton(QStringLiteral("F7=رأس گيري"), this), "BAverage");
    BAllYears = ui::Named(new QPushButton(QStringLiteral("F8 =جستجو در تمام سال های مالی"), this), "BAllYears");
    BSms = ui::Named(new QPushButton(QStringLiteral("ارسال پيامک"), this), "BSms");
    BPrint = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); });
    BPrint->setObjectName(QStringLiteral("BPrint"));
    BPrint->setText(QStringLiteral("چاپ گزارش   Ctrl+P"));
    BBack = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BBack");
    for (QWidget* w : std::initializer_list<QWidget*>{BCompute, BReset, BStatus, BAverage, BAllYears, BSms, BPrint, BBack}) {
        w->setMinimumWidth(210);
        commands->addWidget(w);
    }
    commands->addStretch(1);
    top->addLayout(commands);
    root->addLayout(top);

    auto* search = new QHBoxLayout;
    CbSearchKind = ui::Named(new QComboBox(this), "CbSearchKind");
    CbSearchKind->addItems({QStringLiteral("شماره چك "), QStringLiteral("پشت نمره")});
    search->addWidget(CbSearchKind);
    EdSearch = ui::Named(new QLineEdit(this), "EdSearch");
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    EdSearch->setMaximumWidth(200);
    search->addWidget(EdSearch);
    search->addStretch(1);
    root->addLayout(search);

    MsList.SetSQL(QStringLiteral("SELECT Ch_AutoId, Ch_No, Ch_UserCode, Pardakht_Be, F_status, shdate, BrName, BrCode, BCity, "
                                 "Ch_Place, Ch_Jary, Ch_Price, Ch_Sayad, Ch_Desc, Daryaft_Az, TarafMob, HV_Date FROM ") + kCall);
    RepDCheqe.setObjectName(QStringLiteral("RepDCheqe"));
    for (const auto& f : kFields)
        RepDCheqe.AddField(QString::fromLatin1(f.name), f.kind);
    // The table is created once and lives as long as the form; Compute only empties and refills
    // it, so the grid's binding stays valid.
    RepDCheqe.CreateTable();
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    // The grid has to accept edits so that the user can set the tick in Chk.
    Grid->SetEditable(true);
    Grid->SetDataSet(&RepDCheqe);
    Grid->SetColumns({{QStringLiteral("Chk"), QStringLiteral("انتخاب"), 45, true, false},
                      {QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نويس چک"), 80, true, true},
                      {QStringLiteral("Pardakht_Be"), QStringLiteral("پرداخت به"), 110, true, true},
                      {QStringLiteral("F_status"), QStringLiteral("وضعيت"), 85, true, true},
                      {QStringLiteral("shdate"), QStringLiteral("تاريخ سررسید"), 80, true, true},
                      {QStringLiteral("BrName"), QStringLiteral("نام شعبه"), 80, true, true},
                      {QStringLiteral("BrCode"), QStringLiteral("کد شعبه"), 60, true, true},
                      {QStringLiteral("BCity"), QStringLiteral("شهر بانک"), 70, false, true},
                      {QStringLiteral("Ch_Place"), QStringLiteral("نام بانک"), 85, true, true},
                      {QStringLiteral("Ch_Jary"), QStringLiteral(" جاري"), 80, false, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 110, true, true, grid::SummaryKind::Sum,
                       QStringLiteral("###,###,###,###,###,###,###.ريال")},
                      {QStringLiteral("Ch_Sayad"), QStringLiteral("شناسه صیاد "), 100, true, true},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح"), 100, true, true},
                      {QStringLiteral("Daryaft_Az"), QStringLiteral("دريافت از"), 110, true, true, grid::SummaryKind::Count,
                       QStringLiteral("ت ک ردیف : ##########")},
                      {QStringLiteral("HV_Date"), QStringLiteral("تاریخ دریافت "), 80, true, true}});
    Grid->SetFooterVisible(true);
    Grid->SetFilterRowVisible(true);
    Grid->SetExportName([] { return QStringLiteral("گزارش چکهاي دريافتي"); });
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    // The search in every year: a panel over the form.
    PnlYears = ui::Named(new QFrame(this), "PnlYears");
    // The panel is in no layout. resizeEvent places it over the middle of the form, and the filled
    // background hides the list beneath. It has to remain a direct child of the form, since
    // ShowYearsSearch and HideYearsSearch skip it by going through the direct children.
    PnlYears->setFrameShape(QFrame::Box);
    PnlYears->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(PnlYears);
    auto* ptitle = new QLabel(QStringLiteral("جستجوی چک در تمام سال های مالی"), PnlYears);
    ptitle->setAlignment(Qt::AlignCenter);
    pv->addWidget(ptitle);
    auto* prow = new QHBoxLayout;
    prow->addWidget(new QLabel(QStringLiteral("جستجو شماره چک :"), PnlYears));
    EdYearsNo = ui::Named(new QLineEdit(PnlYears), "EdYearsNo");
    EdYearsNo->setLayoutDirection(Qt::LeftToRight);
    prow->addWidget(EdYearsNo);
    BYearsSearch = ui::Named(new QPushButton(QStringLiteral("جستجو"), PnlYears), "BYearsSearch");
    prow->addWidget(BYearsSearch);
    prow->addStretch(1);
    BYearsBack = ui::Named(new QPushButton(QStringLiteral("انصراف  Esc"), PnlYears), "BYearsBack");
    prow->addWidget(BYearsBack);
    pv->addLayout(prow);
    GridYears = ui::Named(new grid::GridView(PnlYears), "GridYears");
    GridYears->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The fields are created before the grid is bound, so the empty panel already has its columns.
    cheqeInYearsTable(MsYearsCheqe);
    GridYears->SetDataSet(&MsYearsCheqe);
    GridYears->SetColumns({{QStringLiteral("GName"), QStringLiteral("نام شخص"), 130, true, true},
                           {QStringLiteral("GTel"), QStringLiteral("تلفن"), 90, true, true},
                           {QStringLiteral("GMobile"), QStringLiteral("موبایل"), 90, true, true},
                           {QStringLiteral("Gaddr"), QStringLiteral("آدرس"), 150, false, true},
                           {QStringLiteral("GCode"), QStringLiteral("کد شخص"), 60, false, true},
                           {QStringLiteral("ChDesc"), QStringLiteral("شرح"), 100, false, true},
                           {QStringLiteral("Chstatus"), QStringLiteral("وضعیت"), 90, true, true},
                           {QStringLiteral("ChPlace"), QStringLiteral("بانک"), 90, true, true},
                           {QStringLiteral("ChJary"), QStringLiteral("جاری"), 80, false, true},
                           {QStringLiteral("ChPrice"), QStringLiteral("مبلغ"), 100, true, true},
                           {QStringLiteral("ChDate"), QStringLiteral("تاریخ چک"), 80, true, true},
                           {QStringLiteral("dbyear"), QStringLiteral("سال مالی"), 90, true, true}});
    pv->addWidget(GridYears, 1);
    PnlYears->hide();

    EdFrom->SetDate(kNoDate);
    EdTo->SetDate(kNoDate);
    // The years are filled in before the signals are connected, so setting up the combo does not
    // count as a choice by the user.
    fillYears();
    stateChanged();

    connect(BCompute, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::Compute);
    connect(BReset, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::Reset);
    connect(BStatus, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::ShowStatus);
    connect(BAverage, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::Average);
    connect(BAllYears, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::ShowYearsSearch);
    connect(BSms, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::SendSms);
    connect(BPayer, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::ChoosePayer);
    connect(BReceiver, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::ChooseReceiver);
    connect(BYearsSearch, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::SearchInYears);
    connect(BYearsBack, &QPushButton::clicked, this, &TFRepCHaqeDaryaftee::HideYearsSearch);
    connect(BBack, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // A new text, or another field to search by, makes the next search start afresh instead of
    // going on from the last hit.
    connect(EdSearch, &QLineEdit::textEdited, this, [this] { NewSearch = true; });
    connect(CbSearchKind, &QComboBox::currentIndexChanged, this, [this] { NewSearch = true; });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // A double-click in the tick column belongs to the tick and must not open the status
        // window as well.
        if (Grid->Columns().value(i.column()).field != QLatin1String("Chk"))
            ShowStatus();
    });
    // The activated signal comes only from the user's own choice, so ChooseYear can set the combo
    // back in code without being called again.
    connect(CX_Years, &QComboBox::activated, this, [this] { ChooseYear(CX_Years->currentData().toInt()); });
    // Marks the shown rows as older than the filters. The connections below use textEdited, which
    // stays silent when code sets the text, and for that reason pick and Reset set TEST_MOD
    // themselves.
    const auto changed = [this] { TEST_MOD = true; };
    for (ui::RadioGroup* g : {RgState, RgCompare})
        for (int i = 0; i < g->Count(); ++i)
            connect(g->Button(i), &QAbstractButton::toggled, this, changed);
    connect(RgState, &ui::RadioGroup::Changed, this, [this] { stateChanged(); });
    for (QLineEdit* e : {static_cast<QLineEdit*>(EdFrom), static_cast<QLineEdit*>(EdTo), static_cast<QLineEdit*>(EdPrice)})
        connect(e, &QLineEdit::textEdited, this, changed);

    // Compute, Reset and the choice of state are absent here, since eventFilter hands them to
    // ChequeReportKey.
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }},
        {QKeySequence(Qt::Key_F2), [this] { ChoosePayer(); }},
        {QKeySequence(Qt::Key_F3), [this] { ChooseReceiver(); }},
        {QKeySequence(Qt::Key_F4), [this] { EdFrom->setFocus(); EdFrom->selectAll(); }},
        {QKeySequence(Qt::Key_F6), [this] { ShowStatus(); }},
        {QKeySequence(Qt::Key_F7), [this] { Average(); }},
        {QKeySequence(Qt::Key_F8), [this] { ShowYearsSearch(); }},
    };
    for (const auto& k : shortcuts) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The function is copied into the lambda because the table is local to the constructor and
        // is gone when a key is pressed. While the years panel is open these keys do nothing, so
        // they cannot act on the covered list.
        connect(s, &QShortcut::activated, this, [this, run = k.run] {
            if (!PnlYears->isVisible())
                run();
        });
    }
    // The filter reaches only the widgets that exist at this moment, so this has to stay after the
    // last one is created.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(1150, 680);
}

// The spare connection is shared and outlives the form, so a form that moved it resets it on the
// way out. FDM2 is tested because it may already be gone when the program ends.
TFRepCHaqeDaryaftee::~TFRepCHaqeDaryaftee()
{
    if (ownsSpare_ && FDM2)
        FDM2->ResetTmpConnection();
}

db::Connection* TFRepCHaqeDaryaftee::ActiveYearsConnection() const { return years_ ? years_ : &FDM1->MSConnection1; }

// Lists the company's years, newest first, and selects the active one. If the query fails, r stays
// empty, so the combo ends up empty and disabled while the report still works on the active year.
void TFRepCHaqeDaryaftee::fillYears()
{
    SelectedYearsForReport = FDM0 ? FDM0->Active_Year_Id : 0;
    // Clearing and filling the combo changes its index; the blocker keeps those changes from
    // reaching connected slots.
    const QSignalBlocker quiet(CX_Years);
    CX_Years->clear();
    db::Result r;
    TryDatabase(kWho, {}, [&] {
        r = FDM0->MDB_Connection.Execute(
            QStringLiteral("SELECT Year_Id, Year_Name FROM dbo.Years WHERE Co_Id = $1 ORDER BY Year_Sall DESC"), {FDM0->Active_Co_Id});
    });
    for (const auto& y : r.rows)
        CX_Years->addItem(QStringLiteral("      ") + y.at(1).toString().trimmed(), y.at(0).toInt());
    // findData gives -1 for a year that is not in the list, which leaves nothing selected.
    CX_Years->setCurrentIndex(CX_Years->findData(SelectedYearsForReport));
    // With one year or none there is nothing to choose between.
    CX_Years->setEnabled(r.rows.size() > 1);
}

// Points the list at another year's database. years_, yearsDb_, MsList's connection and
// SelectedYearsForReport describe the same year and must change together. The rows are not
// reloaded here; that waits for Compute.
void TFRepCHaqeDaryaftee::ChooseYear(int yearId)
{
    const int active = FDM0 ? FDM0->Active_Year_Id : 0;
    // Returns the combo to the last year that was accepted, after the user's choice could not be
    // carried out.
    auto back = [this] {
        const QSignalBlocker quiet(CX_Years);
        CX_Years->setCurrentIndex(CX_Years->findData(SelectedYearsForReport));
    };
    // Going back to the active year needs only the main connection. The spare one is left as it is
    // and reset by the destructor.
    if (yearId == active) {
        SelectedYearsForReport = active;
        years_ = nullptr;
        yearsDb_.clear();
        MsList.SetConnection(&FDM1->MSConnection1);
        return;
    }
    QString database;
    TryDatabase(kWho, {}, [&] {
        const auto r = FDM0->MDB_Connection.Execute(QStringLiteral("SELECT Year_DbNAme FROM dbo.Years WHERE Year_Id = $1"), {yearId}).rows;
        if (!r.isEmpty())
            database = r.first().first().toString().trimmed();
    });
    // Nothing has been changed up to here, so a refusal only has to move the combo back, and the
    // list stays on the year it had.
    if (database.isEmpty() || !FDM2 || !FDM0->Is_DB_InDbCatalog(database)) {
        ShowMsg(kMsgRdcNoYearDb);
        back();
        return;
    }
    // Set before the attempt, so that the destructor also resets the spare connection when
    // connecting fails halfway.
    ownsSpare_ = true;
    if (!TryDatabase(kWho, {}, [&] { FDM2->ConnectTmpConnection(database); })) {
        // After a failed attempt the spare connection can no longer be counted on for the earlier
        // year either, so the form falls back to the active year. SelectedYearsForReport has to be
        // set before back(), which reads it.
        SelectedYearsForReport = active;
        years_ = nullptr;
        yearsDb_.clear();
        MsList.SetConnection(&FDM1->MSConnection1);
        back();
        return;
    }
    years_ = &FDM2->TmpConnection;
    yearsDb_ = database;
    MsList.SetConnection(years_);
    SelectedYearsForReport = yearId;
}

void TFRepCHaqeDaryaftee::FormShow()
{
    if (shown_)
        return;
    shown_ = true;
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    CbSearchKind->setCurrentIndex(0);
    Compute();
}

void TFRepCHaqeDaryaftee::stateChanged()
{
    // The SMS reminder is for the cheques on hand; it stays disabled until the SMS service
    // takes bulk sends.
    BSms->setVisible(RgState->Value() == QVariant(0));
    BSms->setEnabled(SmsToAllAvailable());
}

// Filters out only the empty and the "0000/00/00" text; a wrong date still comes through, so Print
// tests the result with IsValidFarsiDate before using it as a parameter.
QString TFRepCHaqeDaryaftee::dateOf(const ui::SolarDateEdit* e) const
{
    const QString t = e->Date().trimmed();
    return t == kNoDate || t.isEmpty() ? QString() : t;
}

// Collects the filters under the parameter names used in kCall. A filter not in use goes in as a
// null value, so all seven keys are present on each call.
QVariantMap TFRepCHaqeDaryaftee::Arguments() const
{
    QVariantMap a;
    a.insert(QStringLiteral("Ch_Status"), RgState->Value());
    a.insert(QStringLiteral("AzDAte"), ReportDateArgument(EdFrom));
    a.insert(QStringLiteral("TaDate"), ReportDateArgument(EdTo));
    a.insert(QStringLiteral("DahandehAcc"), PayerCode.isEmpty() ? QVariant() : QVariant(PayerCode));
    const auto price = EdPrice->TryValue();
    // The text is tested as well as the value, so that an empty box means no amount, while a typed
    // 0 can still be passed as one.
    const bool hasPrice = price && !EdPrice->text().trimmed().isEmpty();
    a.insert(QStringLiteral("Ch_Price"), hasPrice ? QVariant(price->ToString()) : QVariant());
    a.insert(QStringLiteral("Ch_Price_Status"), RgCompare->Value());
    a.insert(QStringLiteral("GirandehAcc"), ReceiverCode.isEmpty() ? QVariant() : QVariant(ReceiverCode));
    return a;
}

// Checks the dates, runs the query and copies the result into the table the grid shows. The ticks
// do not survive it, as each row is appended afresh.
void TFRepCHaqeDaryaftee::Compute()
{
    // Refused dates end the method before TEST_MOD is cleared, and that is how Print notices the
    // refusal. The old rows stay on screen.
    if (!CheckReportRange(EdFrom, EdTo, {kMsgRpcBadFrom, kMsgRpcBadTo, kMsgRpcToBeforeFrom}))
        return;
    TEST_MOD = false;
    const QVariantMap args = Arguments();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // TryDatabase deals with a database error, so the lines below still run and the wait cursor is
    // taken off again.
    TryDatabase(kWho, {}, [&] { OpenWithArguments(MsList, args); });
    // Keeps the grid from following each of the appended rows; EnableControls below must match
    // this call.
    RepDCheqe.DisableControls();
    RepDCheqe.EmptyTable();
    // If the query failed and MsList is closed, the copy is skipped and the list stays empty
    // instead of showing rows from earlier filters.
    if (MsList.Active()) {
        const int n = MsList.FieldCount();
        for (MsList.First(); !MsList.Eof(); MsList.Next()) {
            QVariantList row;
            for (int i = 0; i < n; ++i)
                row << MsList.Fields(i).Value();
            // The tick is not part of the query: 17 values come from MsList, and this false fills
            // Chk as the eighteenth.
            row << false;
            RepDCheqe.AppendRecord(row);
        }
    }
    RepDCheqe.First();
    RepDCheqe.EnableControls();
    QApplication::restoreOverrideCursor();
    Grid->SyncSelection();
    // The rows are new, so a search must not go on from a position in the old ones.
    NewSearch = true;
    EdSearch->setFocus();
}

// The combo decides both the field, Ch_No or Ch_UserCode, and the wording. Of the two messages
// handed over, the first says the number was not found, the second that there is no further one.
void TFRepCHaqeDaryaftee::Search()
{
    const bool back = CbSearchKind->currentIndex() == 1;
    SearchChequeList(RepDCheqe, Grid, EdSearch, back ? QStringLiteral("Ch_UserCode") : QStringLiteral("Ch_No"), NewSearch,
                     back ? QStringLiteral("پشت نمره مورد نظر يافت نشد") : QStringLiteral("شماره مورد نظر يافت نشد"),
                     back ? QStringLiteral("پشت نمره مورد نظر ديگر يافت نشد") : QStringLiteral("شماره مورد نظر ديگر يافت نشد"));
}

// Shared by payer and receiver: code goes to the query, label is what the user sees, and both are
// changed together. The result is true only when a party was taken over. An unsuitable choice
// clears an earlier one instead of keeping it.
bool TFRepCHaqeDaryaftee::pick(QLabel* label, QString& code, const QString& demand)
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = demand;
    o.kindIndex = 2;
    const auto th = SelectTarafHesab(this, o);
    if (!th)
        return false;   // Cancel: nothing changes
    // Set for the unsuitable choice too, because clearing the code changes the filter just as much
    // as filling it.
    TEST_MOD = true;
    if (th->TH_SelectedKind != SK_NonSelected) {
        code = th->TH_Dem_AccCode;
        label->setText(th->TH_Name);
        return true;
    }
    ShowMsg(kMsgVajhNoSuitableParty);
    code.clear();
    label->clear();
    return false;
}

void TFRepCHaqeDaryaftee::ChoosePayer() { pick(LPayer, PayerCode, CompanyOptions().Acc_Bestan); }
void TFRepCHaqeDaryaftee::ChooseReceiver() { pick(LReceiver, ReceiverCode, CompanyOptions().Acc_Bedeh); }

// Clears the filters but leaves the rows and the chosen year alone. The state goes to "all", not
// to the cheques on hand with which the form opens.
void TFRepCHaqeDaryaftee::Reset()
{
    // Set by hand, because clear() and SetDate do not raise the textEdited signal that marks the
    // filters as changed.
    TEST_MOD = true;
    RgState->SetItemIndex(0);
    RgCompare->SetItemIndex(0);
    PayerCode.clear();
    ReceiverCode.clear();
    LPayer->clear();
    LReceiver->clear();
    EdSearch->clear();
    EdPrice->clear();
    EdFrom->SetDate(kNoDate);
    EdTo->SetDate(kNoDate);
    NewSearch = true;
}

void TFRepCHaqeDaryaftee::ShowStatus()
{
    if (!RepDCheqe.Active() || RepDCheqe.IsEmpty())
        return;
    TFAlert a(this);
    a.Page_Asly->setCurrentWidget(a.TAB_CHECK);
    // For a year other than the active one the pages are disabled, so the status can be looked at
    // but not worked with.
    a.Page_Asly->setEnabled(years_ == nullptr);
    // The id belongs to the database the row was read from, so it has to be looked up through the
    // same connection; in another year's database the same number could be a different cheque.
    a.Cala_Status_Cheqe(*ActiveYearsConnection(), double(RepDCheqe.FieldByName(u"Ch_AutoId").AsLargeInt()));
    ui::ExecModal(a);
}

// Returns positions in the table's current view, meant for ViewValue. Use them at once: after a
// sort, a filter or a Compute the same number can stand for another cheque. A closed table gives
// an empty list.
QList<int> TFRepCHaqeDaryaftee::TickedRows() const
{
    QList<int> out;
    if (!RepDCheqe.Active())
        return out;
    const int chk = RepDCheqe.FieldByName(u"Chk").Index();
    for (int i = 0; i < RepDCheqe.ViewRowCount(); ++i)
        if (RepDCheqe.ViewValue(i, chk).toBool())
            out << i;
    return out;
}

void TFRepCHaqeDaryaftee::Average()
{
    // A tick the user has just set may still be an open edit, so it is settled before the rows are
    // read.
    RepDCheqe.CheckBrowseMode();
    TDueDateAveraging call{.page = TDueAveragingPage::Cheques};
    // The -1 is never used as a column, because TickedRows returns nothing when the table is
    // closed.
    const int due = RepDCheqe.Active() ? RepDCheqe.FieldByName(u"shdate").Index() : -1;
    const int price = RepDCheqe.Active() ? RepDCheqe.FieldByName(u"Ch_Price").Index() : -1;
    // Each ticked cheque contributes its due date as text and its amount. With nothing ticked the
    // window opens with an empty list.
    for (int i : TickedRows())
        call.rows.append({RepDCheqe.ViewValue(i, due).toString().trimmed(), db::ValueConv::AsCurrency(RepDCheqe.ViewValue(i, price))});
    OpenDueDateAveraging(this, call);
}

// The report runs its own query from the parameters set here, so the rows on screen and the
// filters must agree first. That is why changed filters are computed before anything is printed.
void TFRepCHaqeDaryaftee::Print()
{
    if (TEST_MOD)
        Compute();
    if (TEST_MOD)
        return;   // a date refused
    if (!RepDCheqe.Active() || RepDCheqe.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("D_CHeqe"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString from = dateOf(EdFrom), to = dateOf(EdTo);
    {
        const auto set = ReportQueryParams(r, QStringLiteral("Cheqe"));
        // "All cheques" has a null value, and the parameter is then left unset, as are a payer or
        // receiver that was not chosen.
        if (const QVariant k = RgState->Value(); !k.isNull())
            set(QStringLiteral("Ch_Status"), k.toString());
        if (!PayerCode.isEmpty())
            set(QStringLiteral("DahandehAcc"), PayerCode);
        if (!ReceiverCode.isEmpty())
            set(QStringLiteral("GirandehAcc"), ReceiverCode);
        // Without an amount the report is given the text "0", whereas Arguments gives the list's
        // query a null value.
        const auto price = EdPrice->TryValue();
        set(QStringLiteral("Ch_Price"), price && !EdPrice->text().trimmed().isEmpty() ? price->ToString() : QStringLiteral("0"));
        set(QStringLiteral("Ch_Price_Status"), RgCompare->Value().toString());
        if (IsValidFarsiDate(from))
            set(QStringLiteral("AzDate"), FarsiStrToDate(from).toString(QStringLiteral("yyyy/MM/dd")));
        if (IsValidFarsiDate(to))
            set(QStringLiteral("taDate"), FarsiStrToDate(to).toString(QStringLiteral("yyyy/MM/dd")));
    }
    // The printed heading shows the solar dates as typed, while the parameters above carry the
    // Gregorian ones.
    r.SetObjectText(QStringLiteral("azDate"), from);
    r.SetObjectText(QStringLiteral("TaDate"), to);
    // Each of these objects goes with one date and is hidden when that date is not in use.
    r.SetObjectVisible(QStringLiteral("Memo34"), IsValidFarsiDate(from));
    r.SetObjectVisible(QStringLiteral("Memo35"), IsValidFarsiDate(to));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRepCHaqeDaryaftee::Export(grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }

// Sends the reminder for the ticked cheques whose payer has a usable mobile number. It stops
// early, with nothing sent, on the wrong state, an unreadable or empty pattern, an empty list or
// no recipient left.
void TFRepCHaqeDaryaftee::SendSms()
{
    // Repeats the conditions under which stateChanged shows and enables the button, so the method
    // holds to them however it is called.
    if (RgState->Value() != QVariant(0) || !SmsToAllAvailable())
        return;
    QString pattern;
    if (!TryDatabase(kWho, kMsgDbError, [&] {
            // The pattern comes from the database of the year on display, and from the row with
            // the lowest R_ID if there are several.
            pattern = ActiveYearsConnection()
                          ->ExecScalar(QStringLiteral("SELECT Rpt_DCheqe_SmsText FROM dbo.Options_SMS_AutoSend ORDER BY R_ID LIMIT 1"))
                          .toString();
        }))
        return;
    if (pattern.trimmed().isEmpty()) {
        ShowMsg(kMsgRdcNoTemplate);
        return;
    }
    RepDCheqe.CheckBrowseMode();
    if (!RepDCheqe.Active() || RepDCheqe.IsEmpty()) {
        ShowMsg(kMsgRdcNoRecipient);
        return;
    }
    auto at = [&](int row, const char16_t* f) { return RepDCheqe.ViewValue(row, RepDCheqe.FieldByName(f).Index()); };
    // The two lists run in step: the text at index i is for the number at index i, so they may
    // only be appended to together. Of three ticked cheques, one without a mobile number, two
    // numbers and two texts remain.
    QStringList numbers, texts;
    for (int i : TickedRows()) {
        const QString mobile = at(i, u"TarafMob").toString().trimmed();
        // A row without a usable number is passed over without a message; only when none is left
        // does the user hear of it.
        if (mobile.isEmpty() || !CheckMobileNumber(mobile))
            continue;
        TChequeSmsValues v;
        v.payer = at(i, u"Daryaft_Az").toString().trimmed();
        v.due = at(i, u"shdate").toString().trimmed();
        v.number = at(i, u"Ch_No").toString().trimmed();
        v.amount = db::ValueConv::AsCurrency(at(i, u"Ch_Price")).ToPlainString();
        v.bank = at(i, u"Ch_Place").toString().trimmed();
        v.company = FDM0 ? FDM0->Co_Name.trimmed() : QString();
        v.telephone = FDM0 ? FDM0->Co_Tel.trimmed() : QString();
        numbers << mobile;
        texts << ExpandChequeSmsText(pattern, v);
    }
    if (numbers.isEmpty()) {
        ShowMsg(kMsgRdcNoRecipient);
        return;
    }
    if (SendSmsToAll(numbers, texts))
        ShowMsg(kMsgRdcSmsSent);
}

void TFRepCHaqeDaryaftee::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    // The panel keeps 20 pixels free on each side but grows no larger than 900 by 420. In a form
    // of 1150 by 680 it takes that full size and sits at 125, 130.
    const QSize s(qMin(width() - 40, 900), qMin(height() - 40, 420));
    PnlYears->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

// Makes the panel behave like a dialog by disabling the form's other direct children; the widgets
// inside them are disabled with them.
void TFRepCHaqeDaryaftee::ShowYearsSearch()
{
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != PnlYears)
            w->setEnabled(false);
    // Places the panel for the present size of the form before it appears.
    resizeEvent(nullptr);
    PnlYears->show();
    PnlYears->raise();
    EdYearsNo->setFocus();
    EdYearsNo->selectAll();
}

void TFRepCHaqeDaryaftee::HideYearsSearch()
{
    PnlYears->hide();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != PnlYears)
            w->setEnabled(true);
    // Keeps to the rule of fillYears, by which the combo can be used only when there is more than
    // one year.
    CX_Years->setEnabled(CX_Years->count() > 1);
    Grid->setFocus();
}

void TFRepCHaqeDaryaftee::SearchInYears()
{
    const QString number = EdYearsNo->text().trimmed();
    // An empty number clears the hits of the last search and asks no database.
    if (number.isEmpty()) {
        MsYearsCheqe.EmptyTable();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TryDatabase(kWho, {}, [&] {
        // The search may move the spare connection, so the destructor has to know. When yearsDb_
        // is filled, ChooseYear has already set the flag.
        if (yearsDb_.isEmpty())
            ownsSpare_ = true;
        // yearsDb_ tells the search which database to put back afterwards, so the list goes on
        // reading the year chosen in CX_Years.
        GetDataOfCheqeInOderYears(number, MsYearsCheqe, yearsDb_);
    });
    QApplication::restoreOverrideCursor();
    GridYears->SyncSelection();
}

// Sees the events of all widgets before they do. Keys go to the years panel while it is open and
// otherwise to the list's own table; what neither uses goes on to the base class.
bool TFRepCHaqeDaryaftee::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == LPayer || o->objectName() == QLatin1String("LPayerCaption")) {
            ChoosePayer();
            return true;
        }
        if (o == LReceiver || o->objectName() == QLatin1String("LReceiverCaption")) {
            ChooseReceiver();
            return true;
        }
    }
    // isAncestorOf is false for the form itself and for widgets in a window of their own, so a
    // combo's open list, for example, keeps its keys.
    if (e->type() != QEvent::KeyPress || !o->isWidgetType() || !isAncestorOf(static_cast<QWidget*>(o)))
        return TQxForm::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // With the panel open only Escape, and Enter in the number box, are taken; returning here
    // keeps the report's keys from acting on the filters behind it.
    if (PnlYears->isVisible()) {
        if (k->key() == Qt::Key_Escape) {
            HideYearsSearch();
            return true;
        }
        if (enter && o == EdYearsNo) {
            SearchInYears();
            return true;
        }
        return TQxForm::eventFilter(o, e);
    }
    // Builds a handler that moves the focus and reports the key as used.
    const auto focus = [](QWidget* w) {
        return [w] {
            w->setFocus();
            return true;
        };
    };
    // Says what each key does on this form. The number of states must match the items of RgState,
    // since chooseState passes its argument on as an item index. Enter walks from EdFrom through
    // EdTo and EdPrice to the compute button, and in EdSearch it searches.
    const TChequeReportKeys keys{
        .reset = [this] { Reset(); },
        .compute = [this] { Compute(); },
        .status = [this] { ShowStatus(); },
        .chooseState = [this](int i) { RgState->SetItemIndex(i); },
        .states = 8,
        .grid = Grid,
        .enter = {{EdSearch, [this] {
                       Search();
                       return true;
                   }},
                  {EdFrom, focus(EdTo)},
                  {EdTo, focus(EdPrice)},
                  {EdPrice, focus(BCompute)},
                  {CX_Years, focus(BCompute)}},
    };
    return ChequeReportKey(keys, o, k) || TQxForm::eventFilter(o, e);
}

void TFRepCHaqeDaryaftee::keyPressEvent(QKeyEvent* e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        // One Escape closes one thing: the panel if it is open, and the form only on the next
        // press.
        if (PnlYears->isVisible())
            HideYearsSearch();
        else
            CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterRepDaryafteeScreen() { RegisterScreen<TFRepCHaqeDaryaftee>(QStringLiteral("TFRepCHaqeDaryaftee")); }

// The closing page Tb_Rep of the stock-taking window: the value list of the active tag, its
// four steps and the panel of document lines without quantity or price. The steps' writes
// are the counting core's closing operations; what the page decides itself is which button
// is enabled when, and which messages follow a step.

#include "reports/inventory/UStockTaking.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/db/ArrayText.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "warehouse/documents/UFzKinds.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Name under which this page's database work is reported: it goes to TryDatabase and, with the
// connection and user code, into the context of each PerformOperation call below.
const QString kWhoClose = QStringLiteral("F_StockTaking");

// Pairs each counted line with its D_StockTaking row by RowID. DifKind 'E' marks a surplus (to be
// received) and 'K' a shortage (to be dispatched). DifKindChar is the display word for these, and
// stays NULL for a line with any other DifKind, or none. RowID must stay in the select list
// because readValues uses it to find the user's row again.
const QString kValuesSql = QStringLiteral(
    "SELECT l.RowID, l.K_Code, l.K_userCode, l.K_Name1, l.RealMojodi, l.Count1, l.K_CodeFani, l.K_CodeUser, l.Barcode,\n"
    "       l.Serial_flag, l.Exp_Flag, l.Color_Flag, l.Model_Flag, l.Point_Flag, d.DifKind, d.Difrrence, d.K_Arzesh,\n"
    "       d.DiffPrice, CASE d.DifKind WHEN 'E' THEN 'اضافی' WHEN 'K' THEN 'کسری' END AS DifKindChar\n"
    "FROM dbo.StockTakingLines(:ST_Id) l JOIN dbo.D_StockTaking d ON d.RowID = l.RowID\n"
    "ORDER BY l.RowID");

// Shared by the first three steps, CalcValues, EndCounting and IssueDocuments, when the value list
// has no rows.
const QString kMsgNoValues = QStringLiteral("انبار گردانی شما دارای هیچ مقداری نمی باشد");
const QString kMsgEndQuestion = QStringLiteral("در صورت تایید نهایی شما دیگر قادر به  تغییر مقادیر شمارش شده نیستید.\r"
                                               "آیا مایل به ادامه کار هستید؟");
const QString kMsgZeroValueQuestion = QStringLiteral("ارزش ریالی تعدادی از کالاها صفر میباشد. در  صدور حواله و رسید\r"
                                                     "این کالاها در نظر گرفته نمیشوند\rآیا مایل به ادامه کار هستید؟");
// Used in two places: when IssueDocuments finds the tag not ended, and when the server answers a
// build with code -6.
const QString kMsgNotEnded = QStringLiteral("ابتدا باید تایید نهایی تگ انبارگردانی صادر گردد.");
// Asked when a temporary document could not be built. A yes sends the tag back to counting, a no
// lets the issue loop go on.
const QString kMsgBackQuestion = QStringLiteral("با توجه به خطاهای به وجود آمده ، مایل به برگشت در قسمت شمارش کالاها هستید ؟");
const QString kMsgDbError = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي");

// A document already issued for the tag.
QString issuedText(bool shortage, const QString& number)
{
    // The two variants differ in the opening and closing sentence. The shared middle takes the
    // document number as text, since the tag's number field is read as a string.
    return (shortage ? QStringLiteral("براي اين انبار گرداني فاکتور حواله کالاهاي کسري صادر شده است\r\n")
                     : QStringLiteral("براي اين انبار گرداني فاکتور رسيد کالاهاي اضافي صادر شده است\r\n"))
           + QStringLiteral(" شماره فاکتور  : %s ").replace(QStringLiteral("%s"), number) + QStringLiteral("\r\n\r\n")
           + (shortage ? QStringLiteral("بار ديگر نمي توان حواله کسري کالا را صادر نمود")
                       : QStringLiteral("بار ديگر نمي توان رسيد کالاهاي اضافي را صادر نمود"));
}

// The issue's refusals: the text and whether the tag goes back to counting.
struct TIssueRefusal {
    // An empty text means that issueDocument shows no message for the code.
    QString text;
    // True for refusals about stock or about variant quantities that do not match, which can be
    // cured by counting again. It makes issueDocument call BackToCounting.
    bool back = false;
};
// Turns a negative server code into a message and a decision. A shortage code is first looked up
// in the invoice issue's own texts, and falls through to the switch when none exists there. newNum
// is the number the server proposes and is used for code -1, a number already taken. Example: a
// surplus refused with -4 gives the insufficient stock text with back = true, while -17 gives a
// text with back = false and the tag stays ended.
TIssueRefusal issueRefusal(int code, bool shortage, const QString& newNum)
{
    // The shortage document answers with its own codes: its issue's texts, with the
    // closing's own word for nothing to issue (-3) and whether the tag goes back.
    if (shortage && code != -1525 && code != -3) {
        // Code -1 is the one text here that needs the proposed number appended. The list of codes
        // below matches the cases marked true in the switch, so a code that should send the tag
        // back has to be added in both places.
        const QString own = FzIssueText(FzKind(3), code);
        if (!own.isEmpty())
            return {code == -1 ? own + newNum : own,
                    code == -4 || code == -6 || code == -7 || code == -8 || code == -14 || code == -15 || code == -18
                        || code == -19};
    }
    // Reached for each surplus code, for a shortage's -1525 and -3, and for shortage codes that
    // have no text of their own.
    switch (code) {
    // Both members stay at their defaults, so the refusal is silent here and the tag is not sent
    // back.
    case -1525: return {};
    case -19: return {QStringLiteral("برخي از شماره سريالهايي که جهت فروش انتخاب شده اند موجودي ندارند"), true};
    case -18: return {QStringLiteral("تعداد کالاي انتخاب شده با تعداد سريال هاي انتخاب  شده همخواني ندارد "), true};
    case -17: return {QStringLiteral("حساب تخفيف کلي فاکتور تعريف نشده است")};
    case -16: return {QStringLiteral("سرفصل هزينه کارمزد پرسنل در جدول تعاريف کدهاي حسابداري خالي است")};
    case -15: return {QStringLiteral("برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند"), true};
    case -14: return {QStringLiteral("تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "), true};
    case -13:
        return {QStringLiteral("مبلغ هزينه فاکتور ، بصورتي است که امکان سرشکن کردن آن \rبين اقلام کالاها وجود ندارد.بايد اين "
                               "مبلغ را بصورت رُندتري در نظر بگيريد")};
    case -12:
        return {QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد داراي "
                               "مقدار و مبلغ بزرگتر از صفر باشند")};
    case -11: return {QStringLiteral("حساب مقابل هزينه حمل کالا تعريف نشده است")};
    case -10: return {QStringLiteral("خطا در هنگام صدور فاکتور")};
    case -9: return {QStringLiteral("سرفصل هزنه حمل کالا در جدول کدها خالي است")};
    case -8: return {QStringLiteral("برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"), true};
    case -7: return {QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "), true};
    case -6: return {QStringLiteral("برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"), true};
    case -5: return {QStringLiteral("شما نمي توانيد فاکتور را صادر نماييد")};
    case -4: return {QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند"), true};
    case -3:
        return {shortage ? QStringLiteral("هیچ موردی برای صدور فاکتور کسری وجود ندارد")
                         : QStringLiteral("هيچ موردي براي صدور حواله اضافی وجود ندارد")};
    case -2: return {QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد")};
    case -1:
        return {QStringLiteral("شماره فاکتور تکراري است. لطفا") + QLatin1Char('"')
                + QStringLiteral(" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم  :  ") + newNum};
    // An unknown code is shown with its number and leaves the tag where it is.
    default: return {QStringLiteral("بروز خطای مدیریت نشده در صدور رسید و یا حواله ") + QString::number(code)};
    }
}

// The build's refusals (a line whose counted sub-rows do not make up its difference).
QString buildRefusal(int code, bool shortage, const QString& kCode)
{
    // These codes belong to the build operation and are not those of issueRefusal: -4 here is an
    // expiry date mismatch, there it is insufficient stock. kCode names the goods item concerned.
    // It is appended for -4 in both directions, but for -2 and -3 only in a shortage.
    switch (code) {
    case -1: return QStringLiteral("تعداد سریال ها همخوانی ندارد");
    case -2: return shortage ? QStringLiteral("تعداد طرح  ها همخوانی ندارد") + kCode : QStringLiteral("تعداد طرح ها همخوانی ندارد");
    case -3: return shortage ? QStringLiteral("تعداد رنگ ها همخوانی ندارد") + kCode : QStringLiteral("تعداد رنگ ها همخوانی ندارد");
    case -4: return QStringLiteral("تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد ") + kCode;
    case -6: return kMsgNotEnded;
    default: return QStringLiteral("Error In Insert Record To Temp Factor");
    }
}

} // namespace

// Builds the page, its grid and the zero-line panel, then wires the buttons and the filter. The
// value query gets its SQL here but is opened later by readValues, once there is a tag to read.
void TF_StockTaking::buildClosingPage()
{
    // The connection and SQL are set before the grid is bound to the query further down.
    MsValues.SetConnection(&FDM1->MSConnection1);
    MsValues.SetSQL(kValuesSql);
    Tb_Rep = ui::Named(new QWidget(Pages), "Tb_Rep");
    auto* v = new QVBoxLayout(Tb_Rep);
    auto* header = new QLabel(QStringLiteral("ثبت پايان انبار گرداني و صدور اسناد"), Tb_Rep);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    header->setAlignment(Qt::AlignCenter);
    header->setFrameShape(QFrame::StyledPanel);
    v->addWidget(header);

    auto* filters = new QHBoxLayout;
    Cb_RepKind = ui::Named(new QComboBox(Tb_Rep), "Cb_RepKind");
    // The item order is part of the logic: the filter below tests index 1 for 'E' and index 2 for
    // 'K', and the steps reset to index 0 for all goods.
    Cb_RepKind->addItems({QStringLiteral("همه کالاها      "), QStringLiteral("کالاهایی که باید رسید به انبار شوند"),
                          QStringLiteral("کالاهایی که باید حواله از انبار شوند")});
    Cb_RepValue = ui::Named(new QComboBox(Tb_Rep), "Cb_RepValue");
    // Index 1 is the "without a value" filter, which EndCounting also switches on by itself as a
    // test.
    Cb_RepValue->addItems({QStringLiteral("همه کالاها"), QStringLiteral("کالاهایی که ارزش ریالی ندارند")});
    E_RepSearch = ui::Named(new QLineEdit(Tb_Rep), "E_RepSearch");
    B_RepExport = ui::Named(new QToolButton(Tb_Rep), "B_RepExport");
    B_RepExport->setText(QStringLiteral("استخراج"));
    B_RepExport->setToolTip(QStringLiteral("استخراج داده ها"));
    B_RepExport->setPopupMode(QToolButton::InstantPopup);
    B_RepExport->setMenu(NewExportMenu(B_RepExport, [this](grid::ExportFormat fmt) { exportGrid(G_Rep, fmt); }));
    filters->addWidget(Cb_RepKind);
    filters->addWidget(Cb_RepValue);
    filters->addWidget(new QLabel(QStringLiteral("جستجوي کالا:"), Tb_Rep));
    filters->addWidget(E_RepSearch, 1);
    filters->addWidget(B_RepExport);
    v->addLayout(filters);

    G_Rep = grid::NewBoundGrid(Tb_Rep, "G_Rep", &MsValues,
                               {{QStringLiteral("K_userCode"), QStringLiteral("کد کالا"), 110, true, true},
                                {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 220, true, true},
                                {QStringLiteral("RealMojodi"), QStringLiteral("موجودی فعلی"), 90, true, true},
                                {QStringLiteral("Count1"), QStringLiteral("شمارش"), 80, true, true},
                                {QStringLiteral("Difrrence"), QStringLiteral("اختلاف تعداد"), 90, true, true},
                                {QStringLiteral("DifKindChar"), QStringLiteral("وضعیت"), 70, true, true},
                                {QStringLiteral("K_Arzesh"), QStringLiteral("ارزش کالا"), 100, true, true},
                                {QStringLiteral("DiffPrice"), QStringLiteral("کل ارزش"), 110, true, true}});
    G_Rep->SetLayoutName(objectName(), QStringLiteral("G_Rep"));
    G_Rep->SetExportName([] { return QStringLiteral("ليست کالاها "); });
    // The export right is asked through a callback, so it is evaluated when the grid needs it and
    // not fixed while the page is built.
    G_Rep->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*G_Rep);
    // A difference without a value is drawn red.
    G_Rep->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& background, QColor& text) {
        // The values are taken by view row, because the painted row is in general not the data
        // set's current record.
        const QVariant price = ds.ViewValue(viewRow, ds.FieldByName(u"DiffPrice").Index());
        const QVariant diff = ds.ViewValue(viewRow, ds.FieldByName(u"Difrrence").Index());
        // Example: a difference of 3 with DiffPrice NULL or 0 is red, a difference of 3 with
        // DiffPrice 4500 is not, and a line whose difference is 0 or NULL keeps its normal colours
        // whatever its value.
        if (diff.isNull() || diff.toDouble() == 0 || (!price.isNull() && price.toDouble() != 0))
            return false;
        background = QColor(255, 120, 120);
        text = QColor(Qt::black);
        return true;
    });
    v->addWidget(G_Rep, 1);

    auto* buttons = new QHBoxLayout;
    btnCalcArzeshKala = ui::Named(new QPushButton(QStringLiteral("محاسبه ارزش گذاری F5"), Tb_Rep), "btnCalcArzeshKala");
    btnFixStockTacking = ui::Named(new QPushButton(QStringLiteral("  ثبت پايان شمارش انبار گرداني F2"), Tb_Rep), "btnFixStockTacking");
    btnSabteResidHavaleh = ui::Named(new QPushButton(QStringLiteral("صدور حواله و رسید Ctrl+S"), Tb_Rep), "btnSabteResidHavaleh");
    btnSetFinishStockTacking =
        ui::Named(new QPushButton(QStringLiteral("ثبت تاييده نهايي پايان انبار گرداني  F3 "), Tb_Rep), "btnSetFinishStockTacking");
    for (QPushButton* b : {btnCalcArzeshKala, btnFixStockTacking, btnSabteResidHavaleh, btnSetFinishStockTacking})
        buttons->addWidget(b, 1);
    v->addLayout(buttons);

    // The lines of a temporary document without quantity or price, over the page.
    PZeroLines = ui::Named(new QFrame(this), "PZeroLines");
    // The panel's parent is the window and not Pages, so it remains usable while zeroLinesPass
    // disables the pages beneath it.
    PZeroLines->setFrameShape(QFrame::Box);
    PZeroLines->setAutoFillBackground(true);
    auto* z = new QVBoxLayout(PZeroLines);
    auto* zt = new QLabel(QStringLiteral("لیست کالاهایی که تعداد یا قیمت شان ایراد دارد"), PZeroLines);
    zt->setAlignment(Qt::AlignCenter);
    z->addWidget(zt);
    // The field order is a contract with zeroLinesPass, which appends its rows by position: code,
    // name, quantity, price, sum. A new or moved field has to be changed there as well.
    MsZeroLines.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    MsZeroLines.AddField(QStringLiteral("K_Name1"), db::FieldKind::String);
    MsZeroLines.AddField(QStringLiteral("K_Qty1"), db::FieldKind::Numeric);
    MsZeroLines.AddField(QStringLiteral("Price"), db::FieldKind::Numeric);
    MsZeroLines.AddField(QStringLiteral("Sum_Price"), db::FieldKind::Numeric);
    MsZeroLines.CreateTable();
    G_ZeroLines = grid::NewBoundGrid(PZeroLines, "G_ZeroLines", &MsZeroLines,
                                     {{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 100, true, true},
                                      {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 200, true, true},
                                      {QStringLiteral("K_Qty1"), QStringLiteral("تعداد"), 70, true, true},
                                      {QStringLiteral("Price"), QStringLiteral("قیمت"), 90, true, true},
                                      {QStringLiteral("Sum_Price"), QStringLiteral("جمع مبلغ"), 100, true, true}});
    z->addWidget(G_ZeroLines, 1);
    auto* zb = new QHBoxLayout;
    B_ZeroCount = ui::Named(new QPushButton(QStringLiteral("اعلام شمارش صفر "), PZeroLines), "B_ZeroCount");
    B_ZeroBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PZeroLines), "B_ZeroBack");
    zb->addWidget(B_ZeroCount);
    zb->addWidget(B_ZeroBack);
    z->addLayout(zb);
    PZeroLines->resize(620, 300);
    // Visibility also serves as state: IssueDocuments does nothing while this panel is shown.
    PZeroLines->setVisible(false);
    Pages->addWidget(Tb_Rep);

    connect(btnCalcArzeshKala, &QPushButton::clicked, this, &TF_StockTaking::CalcValues);
    connect(btnFixStockTacking, &QPushButton::clicked, this, &TF_StockTaking::EndCounting);
    connect(btnSabteResidHavaleh, &QPushButton::clicked, this, &TF_StockTaking::IssueDocuments);
    connect(btnSetFinishStockTacking, &QPushButton::clicked, this, &TF_StockTaking::ConfirmFinal);
    connect(B_ZeroCount, &QPushButton::clicked, this, &TF_StockTaking::AcceptZeroLines);
    connect(B_ZeroBack, &QPushButton::clicked, this, &TF_StockTaking::CloseZeroLines);
    // Decides on the client which loaded lines are shown, so changing a filter needs no new query.
    // The tests are combined: a line has to pass the kind, the value and the name search together.
    MsValues.OnFilterRecord = [this](db::DataSet& ds) {
        const QString kind = ds.FieldByName(u"DifKind").AsString();
        if (Cb_RepKind->currentIndex() == 1 && kind != QLatin1String("E"))
            return false;
        if (Cb_RepKind->currentIndex() == 2 && kind != QLatin1String("K"))
            return false;
        // "Without a value" means a line that has a difference kind but a DiffPrice of 0. Lines
        // without a kind are left out, because a count that equals the stock needs no value.
        if (Cb_RepValue->currentIndex() == 1 && (kind.isEmpty() || ds.FieldByName(u"DiffPrice").AsFloat() != 0))
            return false;
        // Both the search text and the goods name are folded before they are compared, so that
        // spelling variants the fold unifies still match. An empty search passes every line that
        // got this far.
        const QString t = db::FarsiFold(E_RepSearch->text().trimmed());
        return t.isEmpty() || db::FarsiFold(ds.FieldByName(u"K_Name1").AsString()).contains(t, Qt::CaseInsensitive);
    };
    // The filter reads the controls and not the data, so the data set cannot notice that they
    // changed. Switching the filter off and on makes it run again over all lines.
    const auto refilter = [this] {
        MsValues.SetFiltered(false);
        MsValues.SetFiltered(true);
    };
    connect(Cb_RepKind, &QComboBox::currentIndexChanged, this, refilter);
    connect(Cb_RepValue, &QComboBox::currentIndexChanged, this, refilter);
    connect(E_RepSearch, &QLineEdit::textChanged, this, refilter);
    // Key presses in the search box and the grid go through the window's eventFilter first.
    E_RepSearch->installEventFilter(this);
    G_Rep->installEventFilter(this);
}

// Values are read before the buttons are set, but the button states come from the tag's row in
// MsTags, not from the value list.
void TF_StockTaking::ShowClosing()
{
    RzGroup1Items3->setChecked(true);
    Pages->setCurrentWidget(Tb_Rep);
    readValues();
    setClosingButtons();
    G_Rep->setFocus();
}

// Derives the buttons from the stored state of the tag. Not ended: F5. Ended without a finish
// date: Ctrl+S. Both document numbers present: F3. Finish date set: none. F2 is not offered here,
// since CalcValues enables it after a successful valuation, so whoever leaves and reopens the page
// before ending the count values it again.
void TF_StockTaking::setClosingButtons()
{
    btnCalcArzeshKala->setEnabled(true);
    btnFixStockTacking->setEnabled(false);
    btnSabteResidHavaleh->setEnabled(false);
    btnSetFinishStockTacking->setEnabled(false);
    // Without an active tag there is no row to take the state from, so this returns before MsTags
    // is read.
    if (!Core.HasTag()) {
        btnCalcArzeshKala->setEnabled(false);
        return;
    }
    // Finished means that the counting has ended, while FinishDate marks the final confirmation.
    // They are two different stages of the tag.
    const bool ended = MsTags.FieldByName(u"Finished").AsBoolean();
    const bool final = !MsTags.FieldByName(u"FinishDate").IsNull();
    if (ended && !final) {
        btnCalcArzeshKala->setEnabled(false);
        btnFixStockTacking->setEnabled(false);
        btnSabteResidHavaleh->setEnabled(true);
    }
    // Both documents must exist, so a tag with just one of the two numbers keeps Ctrl+S and is not
    // offered F3 when the page is opened.
    if (!MsTags.FieldByName(u"NuFactorMiss").IsNull() && !MsTags.FieldByName(u"NuFactorAdd").IsNull()) {
        btnSabteResidHavaleh->setEnabled(false);
        btnSetFinishStockTacking->setEnabled(true);
    }
    // Comes last so that it overrides the branches above: a confirmed tag normally has both
    // numbers too and would otherwise get F3 back.
    if (final)
        for (QPushButton* b : {btnCalcArzeshKala, btnFixStockTacking, btnSabteResidHavaleh, btnSetFinishStockTacking})
            b->setEnabled(false);
}

// Reloads the list for the active tag and keeps the user's place by RowID, since the record
// position is lost when the query closes.
void TF_StockTaking::readValues()
{
    // Has to be taken before Close. It stays invalid when nothing was open or no line was visible,
    // and then no row is searched for.
    const QVariant at = MsValues.Active() && !MsValues.IsEmpty() ? MsValues.FieldByName(u"RowID").Value() : QVariant();
    TryDatabase(kWhoClose, {}, [&] {
        MsValues.Close();
        MsValues.ParamByName(u"ST_Id").SetValue(Core.Active_StockID);
        // Filtering is on before Open, so the list comes up already narrowed by the current combo
        // boxes and search text. Callers that need the whole tag therefore reset those first.
        MsValues.SetFiltered(true);
        MsValues.Open();
        if (at.isValid())
            MsValues.Locate(u"RowID", at);
    });
}

// Whether a line of the active tag meets the condition (on d, the line; i, its stock row).
bool TF_StockTaking::anyLine(const QString& condition)
{
    // Stays false unless the query returns true.
    bool any = false;
    TryDatabase(kWhoClose, {}, [&] {
        // The test runs on the server over all lines of the tag, independent of the page's
        // filters. The condition becomes part of the SQL, so callers pass fixed fragments using
        // the aliases d and i. The left join keeps lines whose goods have no stock row in the
        // warehouse; for those, i's columns are NULL.
        any = FDM1->MSConnection1
                  .ExecScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.D_StockTaking d LEFT JOIN dbo.Inventory i "
                                             "ON i.A_Code = d.A_Code AND i.K_Code = d.K_Code WHERE d.St_ID = %1 AND (%2))")
                                  .arg(Core.Active_StockID)
                                  .arg(condition))
                  .toBool();
    });
    return any;
}

// First step of the closing. It refuses while any line is uncounted, because a difference needs a
// count, and on success it hands over to F2.
void TF_StockTaking::CalcValues()
{
    // A disabled button sends no click, but these methods are public and have keys as well.
    // Testing the button here makes its state the one gate for each way in, and the other steps
    // begin the same way.
    if (!btnCalcArzeshKala->isEnabled())
        return;
    if (!MsValues.Active() || MsValues.IsEmpty()) {
        ShowMsg(kMsgNoValues);
        return;
    }
    if (anyLine(QStringLiteral("d.Count1 IS NULL"))) {
        ShowMsg(kMsgStockUncounted);
        return;
    }
    const TOpResult r = PerformOperation(kStockTakingValue,
                                         {{QStringLiteral("StID"), Core.Active_StockID}, {QStringLiteral("inDate"), QDateTime::currentDateTime()}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoClose});
    ShowOutcome(r);
    if (!r.Ok())
        return;
    // The valuation is written on the server, so the list has to be read again to show the new
    // differences and prices.
    readValues();
    // The F5 and F2 buttons take turns: valuing opens the way to ending, and a stock refresh in
    // EndCounting turns it back.
    btnCalcArzeshKala->setEnabled(false);
    btnFixStockTacking->setEnabled(true);
}

// Ends the counting after checking, in this order, that there are lines, that differences have
// values, that every line is counted and that the system stock has not moved. The user is asked
// last, because the counts can no longer be changed afterwards.
void TF_StockTaking::EndCounting()
{
    if (!btnFixStockTacking->isEnabled())
        return;
    if (!MsValues.Active() || MsValues.IsEmpty()) {
        ShowMsg(kMsgNoValues);
        return;
    }
    // The valued differences without a value, left on screen.
    Cb_RepKind->setCurrentIndex(0);
    // The page's own filter does the test: with "without a value" selected, any line still visible
    // is a difference lacking a price. The kind filter is reset first, as it would hide part of
    // them. On failure the filter is left on, so the user sees exactly the lines to mend.
    Cb_RepValue->setCurrentIndex(1);
    readValues();
    if (!MsValues.IsEmpty()) {
        ShowMsg(kMsgStockNoValue);
        return;
    }
    // The test passed, so the full list is restored before going on.
    Cb_RepValue->setCurrentIndex(0);
    readValues();
    if (anyLine(QStringLiteral("d.Count1 IS NULL"))) {
        ShowMsg(kMsgStockUncounted);
        return;
    }
    // Stock that moved since the tag's system stock was read.
    if (anyLine(QStringLiteral("d.RealMojodi IS DISTINCT FROM coalesce(i.Mojodi, 0)")) && AskYesNo(kMsgStockDrift)) {
        // The system stock changed: the values are to be worked out again.
        Core.Refresh();
        // Both pages show the system stock, so both lists are read again after the refresh.
        readValues();
        readLines();
        // The old values were computed from the old stock, so the user has to go through F5 again
        // before F2. Answering no to the drift question instead goes on with the stock as it was
        // read.
        btnCalcArzeshKala->setEnabled(true);
        btnFixStockTacking->setEnabled(false);
        return;
    }
    if (!AskYesNo(kMsgEndQuestion))
        return;
    const TOpResult r = PerformOperation(kStockTakingEnd, {{QStringLiteral("ST_Id"), Core.Active_StockID}, {QStringLiteral("ST_Num"), Core.Active_StockNum}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoClose});
    ShowOutcome(r);
    if (!r.Ok())
        return;
    // Reloads the tag's row so that its Finished flag is current for IssueDocuments and
    // setClosingButtons.
    ReadTags();
    ShowMsg(kStockTakingEnd.done);
    btnSabteResidHavaleh->setEnabled(true);
    btnCalcArzeshKala->setEnabled(false);
    btnFixStockTacking->setEnabled(false);
}

// Issues the shortage document and then the surplus invoice, each through build, zero-line test
// and issue. It can be run again after an interruption: a document that already has a number on
// the tag is reported and skipped. Example: the shortage was issued as 57 and the surplus stopped
// at the zero-line panel; the next Ctrl+S reports 57 and builds only the surplus.
void TF_StockTaking::IssueDocuments()
{
    if (!btnSabteResidHavaleh->isEnabled() || PZeroLines->isVisible())
        return;
    E_Search->clear();
    readValues();
    if (MsValues.IsEmpty()) {
        ShowMsg(kMsgNoValues);
        return;
    }
    // Checked on the server for the whole tag. The user may go on, and is told that such goods are
    // left out of the documents.
    if (anyLine(QStringLiteral("d.DifKind IS NOT NULL AND coalesce(d.DiffPrice, 0) = 0")) && !AskYesNo(kMsgZeroValueQuestion))
        return;
    // The tag is read afresh, since its state or document numbers may have changed since the page
    // was opened.
    ReadTags();
    if (!MsTags.Locate(u"ST_Num", Core.Active_StockNum) || !MsTags.FieldByName(u"Finished").AsBoolean()) {
        ShowMsg(kMsgNotEnded);
        return;
    }
    for (const bool shortage : {true, false}) {
        // Read inside the loop because issueDocument reloads the tags after the shortage, so the
        // surplus pass works on current data.
        const QString issued = MsTags.FieldByName(shortage ? u"NuFactorMiss" : u"NuFactorAdd").AsString().trimmed();
        if (!issued.isEmpty()) {
            ShowMsg(issuedText(shortage, issued));
        } else {
            // Three outcomes: a positive id is tested and issued, a negative one asks whether to
            // return to counting, and 0 passes on with nothing to issue.
            const int tmp = buildDocument(shortage);
            if (tmp < 0 && AskYesNo(kMsgBackQuestion)) {
                BackToCounting();
                return;
            }
            if (tmp > 0) {
                // The panel takes over from here and the whole run ends. The user answers it and
                // then presses Ctrl+S again, which builds a new temporary document.
                if (!zeroLinesPass(tmp))
                    return;
                // True means that the tag is being counted again, so the surplus must not be
                // issued from it. Other refusals return false and the loop goes on to the next
                // document.
                if (issueDocument(shortage, tmp))
                    return;
            }
        }
    }
    // F3 is offered in this visit once the surplus step has run; Ctrl+S stays while a
    // document is missing.
    btnSetFinishStockTacking->setEnabled(true);
    btnSabteResidHavaleh->setEnabled(MsTags.FieldByName(u"NuFactorMiss").IsNull() || MsTags.FieldByName(u"NuFactorAdd").IsNull());
}

// The temporary document of the shortage or the surplus: its id, or -1 when the build
// failed (its message shown; nothing of it is left).
int TF_StockTaking::buildDocument(bool shortage)
{
    // Clears the page's filters so that the list read after the build shows all lines of the tag.
    Cb_RepKind->setCurrentIndex(0);
    Cb_RepValue->setCurrentIndex(0);
    E_RepSearch->clear();
    const TOpResult r = PerformOperation(kStockTakingBuild, {{QStringLiteral("ST_Id"), Core.Active_StockID}, {QStringLiteral("Shortage"), shortage}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoClose});
    readValues();
    if (r.Ok())
        return r.out.Value(QStringLiteral("TmpId")).toInt();
    // A refusal carries a code that buildRefusal can explain, with the goods code trimmed for
    // display. Other failures are left to the general ShowOutcome.
    if (r.kind == TOpResult::Refused)
        ShowMsg(buildRefusal(r.code, shortage, r.out.Value(QStringLiteral("K_Code")).toString().trimmed()));
    else
        ShowOutcome(r);
    return -1;
}

// The zero-line test: false, with the panel of those lines shown, when the temporary
// document has a line without quantity or price.
bool TF_StockTaking::zeroLinesPass(int tmpId)
{
    QList<QVariantList> lines;
    TryDatabase(kWhoClose, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT d.K_Code, k.K_Name1, d.K_Qty1, d.Price, d.Sum_Price FROM dbo.TmpDFactor d "
                                "JOIN dbo.KalaId k ON k.K_Code = d.K_Code WHERE d.Id = :Id "
                                "AND (d.K_Qty1 = 0 OR d.Price = 0 OR d.Sum_Price = 0) ORDER BY d.RowID"));
        q.ParamByName(u"Id").SetValue(tmpId);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            lines.append({q.FieldByName(u"K_Code").Value(), q.FieldByName(u"K_Name1").Value(), q.FieldByName(u"K_Qty1").Value(),
                          q.FieldByName(u"Price").Value(), q.FieldByName(u"Sum_Price").Value()});
    });
    if (lines.isEmpty())
        return true;
    QMessageBox::information(this, QString(), QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است"));
    // The panel's table is reused between runs, so the previous lines are removed first.
    MsZeroLines.EmptyTable();
    for (const QVariantList& l : lines)
        MsZeroLines.AppendRecord(l);
    MsZeroLines.First();
    // Remembered because the panel outlives this call: CloseZeroLines needs the id to delete the
    // temporary document.
    zeroTmpId_ = tmpId;
    // Centred each time it is shown, as the window may have been resized. For a window 1000 wide,
    // the 620 wide panel is placed at x = 190.
    PZeroLines->move((width() - PZeroLines->width()) / 2, (height() - PZeroLines->height()) / 2);
    PZeroLines->show();
    PZeroLines->raise();
    // Makes the panel behave like a modal dialog: pages, task bar and exit button stay disabled
    // until CloseZeroLines enables the same three again. The two lists have to stay equal.
    for (QWidget* w : std::initializer_list<QWidget*>{Pages, RzGroup1Items3->parentWidget(), cxButton1})
        w->setEnabled(false);
    B_ZeroBack->setFocus();
    return false;
}

void TF_StockTaking::dropTemporary(int tmpId)
{
    // An id of 0 or less means that there is no temporary document, as with zeroTmpId_ after the
    // panel was closed.
    if (tmpId <= 0)
        return;
    TryDatabase(kWhoClose, {}, [&] {
        // The tag's id is part of the condition, so a temporary document that belongs to something
        // else is not deleted even if the id were wrong.
        FDM1->MSConnection1.ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1 AND StockTaking_Id = %2")
                                        .arg(tmpId)
                                        .arg(Core.Active_StockID));
    });
}

// Gives up the document being prepared and unlocks the window. The tag itself stays ended, so the
// user can press Ctrl+S again.
void TF_StockTaking::CloseZeroLines()
{
    dropTemporary(zeroTmpId_);
    zeroTmpId_ = 0;
    PZeroLines->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Pages, RzGroup1Items3->parentWidget(), cxButton1})
        w->setEnabled(true);
}

// Accepts the counts of all goods in the panel, not just the selected row, and then closes the
// panel. The temporary document is dropped with it because it was built before this change; the
// next Ctrl+S builds a new one.
void TF_StockTaking::AcceptZeroLines()
{
    QStringList codes;
    for (MsZeroLines.First(); !MsZeroLines.Eof(); MsZeroLines.Next())
        codes << MsZeroLines.FieldByName(u"K_Code").AsString().trimmed();
    const TOpResult r = PerformOperation(kStockTakingAcceptCounts,
                                         {{QStringLiteral("ST_Id"), Core.Active_StockID}, {QStringLiteral("K_Codes"), db::ArrayText(codes)}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoClose});
    ShowOutcome(r);
    if (r.Ok())
        ShowMsg(kStockTakingAcceptCounts.done);
    Cb_RepValue->setCurrentIndex(0);
    readValues();
    CloseZeroLines();
    btnSabteResidHavaleh->setFocus();
}

// Issues one document from its temporary document; true when the tag went back to
// counting.
bool TF_StockTaking::issueDocument(bool shortage, int tmpId)
{
    bool account = false;
    int number = 0;
    TryDatabase(kWhoClose, {}, [&] {
        db::Connection& co = FDM1->MSConnection1;
        account = co.ExecScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.AutoHesab)")).toBool();
        // The two documents are numbered from different sources. A shortage takes the highest
        // number in H_FZ plus one: 41 gives 42, and an empty table gives 1. The number is read
        // ahead of the issue, so another user may take it in between; the server then answers -1
        // with a proposal in NewNum.
        number = co.ExecScalar(shortage ? QStringLiteral("SELECT coalesce(max(NuFZ), 0) + 1 FROM dbo.H_FZ")
                                        : QStringLiteral("SELECT dbo.NextInvoiceNumber('KH')"))
                     .toInt();
    });
    if (!account) {
        // Nothing can be issued without the accounting codes, so the temporary document is removed
        // before the message.
        dropTemporary(tmpId);
        ShowMsg(QStringLiteral("کد حسابداري هزينه تعريف نشده است.امکان صدور وجود ندارد."));
        return false;
    }
    const TOpResult r = PerformOperation(shortage ? kStockTakingIssueShortage : kStockTakingIssueSurplus,
                                         {{QStringLiteral("ST_Id"), Core.Active_StockID},
                                          {QStringLiteral("TmpId"), tmpId},
                                          {QStringLiteral("Number"), number}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoClose});
    // Done for success and failure alike, so that the caller's loop and the button logic see the
    // tag's current document numbers.
    ReadTags();
    if (r.Ok()) {
        // On success r.code is not an error code but the number of the accounting voucher, and the
        // warehouse receipt number comes back in NuGhabz.
        ShowMsg(QStringLiteral("فاکتور مورد نظر صادر شد\rشماره فاکتور = ") + QString::number(number) + QStringLiteral("\r")
                + QStringLiteral("شماره سند  = ") + QString::number(r.code) + QStringLiteral("\r")
                + QStringLiteral("شماره قبض انبار  =  ") + r.out.Value(QStringLiteral("NuGhabz")).toString());
        return false;
    }
    if (r.kind != TOpResult::Refused) {
        dropTemporary(tmpId);
        ShowOutcome(r);
        return false;
    }
    // From here on the server has refused with a code, and its text and consequence come from
    // issueRefusal.
    const TIssueRefusal why = issueRefusal(r.code, shortage, r.out.Value(QStringLiteral("NewNum")).toString());
    if (!why.text.isEmpty())
        ShowMsg(why.text);
    if (!why.back)
        return false;
    BackToCounting();
    return true;
}

// Reopens the counting of an ended tag, on the user's wish after a failed build or by itself after
// a stock refusal.
void TF_StockTaking::BackToCounting()
{
    const TOpResult r = PerformOperation(kStockTakingBack, {{QStringLiteral("ST_Id"), Core.Active_StockID}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoClose});
    ShowOutcome(r);
    // Read before the result is tested, so the tag's row is current even when the operation
    // failed.
    ReadTags();
    if (!r.Ok())
        return;
    btnSabteResidHavaleh->setEnabled(false);
    btnSetFinishStockTacking->setEnabled(false);
    btnCalcArzeshKala->setEnabled(true);
    btnFixStockTacking->setEnabled(true);
    ShowMsg(kStockTakingBack.done);
}

// Last step: it makes the tag final. After that setClosingButtons finds a finish date and offers
// no step for this tag any more.
void TF_StockTaking::ConfirmFinal()
{
    if (!btnSetFinishStockTacking->isEnabled())
        return;
    const TOpResult r = PerformOperation(kStockTakingConfirm, {{QStringLiteral("ST_Id"), Core.Active_StockID}},
                                         {FDM1->MSConnection1, Session().UserCode, kWhoClose});
    ShowOutcome(r);
    if (!r.Ok())
        return;
    ReadTags();
    ShowMsg(kStockTakingConfirm.done);
    // Set by hand because setClosingButtons runs when the page is opened, not after each step.
    btnSetFinishStockTacking->setEnabled(false);
    btnSabteResidHavaleh->setEnabled(false);
}

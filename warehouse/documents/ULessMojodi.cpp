/*
 * Shows in one modal window the rows behind a stock or money shortage, or the price history of a
 * goods item. The kind in Less_Type selects a page, its grid and a query, and showKind prepares
 * and opens the query and joins the three. The deletion and correction kinds run a statement that
 * SetStoredDocument has to prepare beforehand, once Less_Type and TempId are set. The history
 * kinds read through activeYears_, which the year box moves between the company's connection and
 * the spare one of FDM2. ShowLessMojodi keeps this order for its callers, and the function
 * installed for document issues chooses a kind and goes through it.
 */
#include "warehouse/documents/ULessMojodi.h"

#include "core/ErrorLog.h"
#include "core/UBaseForm.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ShowWhole.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The document's date of the before-issue kinds: NULL reads the temporary header's.
void setDocDate(db::Param& p, const QDate& date)
{
    // An invalid date, such as a default-constructed QDate, goes as a null variant; a valid one
    // goes as the first moment of that day.
    p.SetValue(date.isValid() ? QVariant(date.startOfDay()) : QVariant());
}

// One above the highest kind with a page: 28 still gets one from pageOf, 29 gives -1.
constexpr int kKinds = 29;
constexpr int kHistoryRows = 8;

// Kinds are compared and grouped by number throughout, so their order matters: 0 to 4 before an
// issue, 5 to 9 on a deletion, 10 to 14 on a correction, each block in the order K, M, C, E, S.
int ordinal(TLessMojodiKind k) { return int(k); }
bool inRange(TLessMojodiKind k, TLessMojodiKind from, TLessMojodiKind to) { return ordinal(k) >= ordinal(from) && ordinal(k) <= ordinal(to); }

// The pages, each with its grid; the history kinds share TbKalaKarkard.
enum Page {
    // The first fifteen pages follow the numbers of the kinds, because pageOf returns those
    // unchanged. The same order indexes kPageNames, the grids and the stacked pages.
    PLK_OnForosh, PLM_OnForosh, PLC_OnForosh, PLE_OnForosh, PLS_OnForosh,
    PLK_OnDel, PLM_OnDel, PLC_OnDel, PLE_OnDel, PLS_OnDel,
    PLK_OnCorrection, PLM_OnCorrection, PLC_OnCorrection, PLE_OnCorrection, PLS_OnCorrection,
    PKalaKarkard, PLBMojodi_OnCsc, PLessHesab_PVajh, PFlowPrice, PBooth, kPages
};
// Indexed by Page. A name too many fails to compile, but one too few leaves a null pointer at the
// end, so extend this table together with the enum.
const char* const kPageNames[kPages] = {
    "TbLK_OnForosh", "TbLM_OnForosh", "TbLC_OnForosh", "TbLE_OnForosh", "TbLS_OnForosh",
    "TbLK_OnDel", "TbLM_OnDel", "TbLC_OnDel", "TbLE_OnDel", "TbLS_OnDel",
    "TbLK_OnCorrection", "TbLM_OnCorrection", "TbLC_OnCorrection", "TbLE_OnCorrection", "TbLS_OnCorrection",
    "TbKalaKarkard", "Tbl_LBMojodi_OnCsc", "Tbl_LessHesab_PVajh", "TB_FlowPrice", "Tb_Booth"};

// Kind 7 gives page 7, while the kinds from 15 up that are not named in the switch share page 15.
// A result of -1 means there is no page, and KindPage and KindGrid test for it.
int pageOf(TLessMojodiKind k)
{
    const int n = ordinal(k);
    if (n < 15)
        return n;
    switch (k) {
    case TLessMojodiKind::LK_MBank_O_CSC: return PLBMojodi_OnCsc;
    case TLessMojodiKind::LK_MBank_O_PVajh: return PLessHesab_PVajh;
    case TLessMojodiKind::K_FlowPrice: return PFlowPrice;
    case TLessMojodiKind::K_Booth: return PBooth;
    default: return n < kKinds ? int(PKalaKarkard) : -1;
    }
}

// A column of a page: names (of goods, warehouses, parties, models, colours, banks) wide
// enough for a whole name, goods codes for a whole code, the others for their caption.
grid::GridColumn col(const char* field, const char* caption, bool visible = true)
{
    const QString f = QString::fromLatin1(field);
    const QString c = QString::fromUtf8(caption);
    // The test for "Name" ignores case and matches anywhere, so KName1 and A_Name both get 170.
    // Other captions get their own width, but at least 100.
    const int width = f.contains(u"Name", Qt::CaseInsensitive) ? 170
                      : f == u"K_Code"                           ? grid::TextColumnWidth()
                                                                 : std::max(100, grid::TextColumnWidth(c.trimmed()));
    return grid::GridColumn{f, c, width, visible, true};
}

// The columns of each page, first to last as the page lists them; the list's first column
// is the grid's far side (the reader begins at the names).
QList<grid::GridColumn> pageColumns(int page)
{
    QList<grid::GridColumn> l;
    const grid::GridColumn aName = col("A_Name", "نام انبار");
    switch (page) {
    case PLK_OnForosh:
        l << col("Less", "کسري") << col("request", "درخواست") << col("Mojodi", "موجودي کالا") << col("KName1", "نام کالا")
          << col("K_Code", "کد کالا") << aName;
        break;
    case PLM_OnForosh:
        l << col("Kasry", "کسري") << col("request", "درخواست") << col("Mojodi", "موجودي") << col("M_Name", "نام طرح")
          << col("K_Name", "نام کالا") << aName;
        break;
    case PLC_OnForosh:
        l << col("Kasry", "کسري") << col("request", "درخواست") << col("Mojodi", "موجودي") << col("C_Name", "رنگ کالا")
          << col("M_Name", "نام طرح") << col("K_Name", "نام کالا") << aName;
        break;
    case PLE_OnForosh:
        l << col("Kasry", "کسري") << col("request", "درخواست") << col("Mojodi", "موجودي")
          << col("Exp_Date", "تاريخ انقضا - ميلادي") << col("Exp_ShDate", "تاريخ انقضا - شمسي") << col("K_Name", "نام کالا") << aName;
        break;
    case PLS_OnForosh:
        l << col("Kasry", "کسري") << col("request", "درخواستي") << col("Mojodi", "موجودي") << col("EWar", "پايان گارانتي", false)
          << col("BWar", "شروع گارانتي", false) << col("SerialNu", "شماره سريال") << col("K_Name1", "نام کالا") << aName;
        break;
    case PLK_OnDel:
        l << col("Less", "کسري در صورت حذف") << col("requestToDel", "درخواست براي حذف") << col("Mojodi", "موجودي کالا")
          << col("KName1", "نام کالا") << col("K_Code", "کد کالا") << aName;
        break;
    case PLM_OnDel:
        l << col("Less", "کسري") << col("requestToDel", "درخواست حذف") << col("Mojodi", "موجودي فعلي") << col("M_Name", "نام طرح")
          << col("K_Name", "نام کالا") << aName;
        break;
    case PLC_OnDel:
        l << col("Less", "کسري") << col("requestToDel", "درخواست حذف") << col("Mojodi", "موجودي") << col("C_Name", "نام رنگ")
          << col("M_Name", "نام طرح") << col("K_Name", "نام کالا") << aName;
        break;
    case PLE_OnDel:
        l << col("Less", "کسري") << col("Mojodi", "موجودي فعلي") << col("requestToDel", "درخواست حذف")
          << col("Exp_ShDate", "تاريخ انقضا") << col("Exp_Date", "تاريخ انقضا") << col("K_Name", "نام کالا") << aName;
        break;
    case PLS_OnDel:
        l << col("BWar", "", false) << col("EWar", "", false) << col("Less", "کسری") << col("Mojodi", "موجودی")
          << col("requestToDel", "تعداد درخواست") << col("SerialNu", "شماره سریال") << col("K_Name", "نام کالا") << aName;
        break;
    case PLK_OnCorrection:
        l << col("Kasry", "کسري") << col("New_Factor", "فاکتور جديد") << col("Koll_Mojodi", "مقدار کل")
          << col("Del_Factor", "فاکتور قبلي") << col("Mojodi", "موجودي کالا") << col("K_Name", "نام کالا")
          << col("K_Code", "کد کالا") << aName;
        break;
    case PLM_OnCorrection:
    case PLC_OnCorrection:
    case PLE_OnCorrection:
    case PLS_OnCorrection:
        // The four pages share one list and differ in their key columns, so the order of these
        // tests is the order of the columns. The colour page, for example, gets C_Name and then
        // M_Name between Mojodi and K_Name.
        if (page == PLS_OnCorrection)
            l << col("BWar", "", false) << col("EWar", "", false);
        l << col("Kasry", "کسري") << col("New_Factor", "درخواستي") << col("Koll_Mojodi", "مانده")
          << col("Del_Factor", page == PLS_OnCorrection ? "حذفي " : "حذفي") << col("Mojodi", "موجودي");
        if (page == PLC_OnCorrection)
            l << col("C_Name", "نام رنگ");
        if (page == PLM_OnCorrection || page == PLC_OnCorrection)
            l << col("M_Name", "نام طرح");
        if (page == PLE_OnCorrection)
            l << col("Exp_ShDate", "تاريخ انقضا") << col("Exp_Date", "تاريخ انقضا");
        if (page == PLS_OnCorrection)
            l << col("SerialNu", "شماره سريال");
        l << col("K_Name", "نام کالا") << (page == PLS_OnCorrection ? col("A_Name", "نام انبار ") : aName);
        break;
    case PKalaKarkard:
        l << col("PriceKoll", "مبلغ کل") << col("Takhfif", "تخفيف") << col("Price", "قيمت واحد") << col("Qty", "تعداد")
          << col("T_Name", "نام شخص") << col("NuFactor_Text", "شماره فاکتور") << col("NuSanad_Text", "شماره سند") << col("shdate", "تاريخ");
        break;
    case PLBMojodi_OnCsc:
        l << col("B_Kasry", "کسري بانک") << col("Sum_Cheqe", "جمع چکهاي انتخابي") << col("B_Mandeh", "موجودي بانک")
          << col("B_Acc", "کد حسابداري بانک") << col("B_Name", "نام بانک");
        break;
    case PLessHesab_PVajh:
        l << col("Kasry", "كسري حساب") << col("Request", "درخواست برداشت") << col("Mojodi", "موجودي حساب")
          << col("B_Name", "نام حساب") << col("B_Acc", "كد حسابداري");
        break;
    case PFlowPrice:
        l << col("unit_Expense", "هزينه هر واحد") << col("unit_DisCount", "تخفيف هر واحد") << col("unit_price", "قيمت هر واحد")
          << col("qty_on_hand", "تعداد") << col("KHdate", "تاريخ") << col("receipt_nbr_Text", "شماره فاكتور");
        break;
    case PBooth:
        l << col("Less", "کسری") << col("request", "درخواستی") << col("Mojodi", "موچودی") << col("KName1", "نام کالا")
          << col("K_Code", "کد کالا", false) << aName << col("A_Code", "کد انبار", false);
        break;
    default: break;
    }
    // The lists above run from the shortage to the warehouse, and the grid needs the opposite.
    // PLK_OnForosh thus becomes A_Name, K_Code, KName1, Mojodi, request, Less.
    std::reverse(l.begin(), l.end());
    return l;
}

// The before-issue functions of kinds 0 to 4; the serial one returns codes, which the
// window names itself.
const char* const kOnForoshFunctions[] = {"Less_Mojodi", "Less_ModelMojodi", "Less_ColorMojodi", "Less_ExpMojodi"};

// The history kinds' report function and the number of its arguments; whether the kind
// names the party.
struct History {
    const char* function;
    // Counts the whole argument list, including the five that showKind writes itself; a wrong
    // count would produce a call that matches no function of that length.
    int arguments;
    bool oneParty;
};
History historyOf(TLessMojodiKind k)
{
    switch (k) {
    case TLessMojodiKind::SK_ForoshOtO:
    case TLessMojodiKind::SK_PishFactorOtO: return {"Rep_Forosh", 17, true};
    case TLessMojodiKind::SK_KharidOtO: return {"Rep_KHarid", 15, true};
    case TLessMojodiKind::SK_BForoshOtO: return {"Rep_BForosh", 15, true};
    case TLessMojodiKind::SK_BKharidOtO: return {"Rep_BKHarid", 15, true};
    case TLessMojodiKind::SK_ForoshOtA:
    case TLessMojodiKind::SK_PishFactorOtA: return {"Rep_Forosh", 17, false};
    case TLessMojodiKind::SK_KharidOtA: return {"Rep_KHarid", 15, false};
    case TLessMojodiKind::SK_BForoshOtA: return {"Rep_BForosh", 15, false};
    case TLessMojodiKind::SK_BKharidOtA: return {"Rep_BKHarid", 15, false};
    default: return {nullptr, 0, false};
    }
}

} // namespace

// Builds the name from the goods detail, the operation and the document: LM_OnDel with KH gives
// LessM_OD_KH, LS_OnCorrection with FO gives LessS_OC_FO. A pair that has no function gives an
// empty string, which SetStoredDocument reports as false.
QString StoredShortageFunction(TLessMojodiKind kind, TStoredShortage doc)
{
    const bool deletion = inRange(kind, TLessMojodiKind::LK_OnDel, TLessMojodiKind::LS_OnDel);
    const bool correction = inRange(kind, TLessMojodiKind::LK_OnCorrection, TLessMojodiKind::LS_OnCorrection);
    if (!deletion && !correction)
        return {};
    const char* name = nullptr;
    switch (doc) {
    // ResidAnbar exists for deletions only, KH and BFO for both operations, and the rest for
    // corrections only.
    case TStoredShortage::ResidAnbar: name = deletion ? "ResidAnbar" : nullptr; break;
    case TStoredShortage::KH: name = "KH"; break;
    case TStoredShortage::BFO: name = "BFO"; break;
    case TStoredShortage::R: name = correction ? "R" : nullptr; break;
    case TStoredShortage::H: name = correction ? "H" : nullptr; break;
    case TStoredShortage::FO: name = correction ? "FO" : nullptr; break;
    case TStoredShortage::BKH: name = correction ? "BKH" : nullptr; break;
    case TStoredShortage::FZ: name = correction ? "FZ" : nullptr; break;
    case TStoredShortage::None: break;
    }
    if (!name)
        return {};
    static const char letters[] = {'K', 'M', 'C', 'E', 'S'};
    // The correction kinds directly follow the deletion kinds, so one modulo serves both blocks:
    // LC_OnCorrection is 12, 12 - 5 = 7, and 7 % 5 = 2 picks C.
    const char letter = letters[(ordinal(kind) - ordinal(TLessMojodiKind::LK_OnDel)) % 5];
    return QStringLiteral("Less%1_%2_%3").arg(QString(QLatin1Char(letter)), deletion ? QStringLiteral("OD") : QStringLiteral("OC"),
                                                QString::fromLatin1(name));
}

// The codes have a gap: -3 is followed by -6 to -9. Any other code, -4 and -5 included, gives no
// kind, so the caller has to test the result before using it.
std::optional<TLessMojodiKind> DeletionShortageKind(int code)
{
    switch (code) {
    case -3: return TLessMojodiKind::LK_OnDel;
    case -6: return TLessMojodiKind::LM_OnDel;
    case -7: return TLessMojodiKind::LC_OnDel;
    case -8: return TLessMojodiKind::LE_OnDel;
    case -9: return TLessMojodiKind::LS_OnDel;
    default: return std::nullopt;
    }
}

// An empty caption tells showKind to leave the window title alone. That is how a caller's own
// caption survives for the deletion, correction, history and bank kinds.
QString LessMojodiCaption(TLessMojodiKind kind)
{
    switch (kind) {
    case TLessMojodiKind::LK_OnForosh: return kLessMojodiTitle;
    case TLessMojodiKind::LM_OnForosh: return QStringLiteral("مشاهده ليست طرح کالاهايي که کسري موجودي دارند");
    case TLessMojodiKind::LC_OnForosh: return QStringLiteral("مشاهده ليست رنگ کالاهايي که کسري موجودي دارند");
    case TLessMojodiKind::LE_OnForosh: return QStringLiteral("مشاهده ليست تاريخ انقضاي کالاهايي که کسري موجودي دارند");
    case TLessMojodiKind::LS_OnForosh: return QStringLiteral("مشاهده ليست شماره سريال کالاهايي که کسري موجودي دارند");
    case TLessMojodiKind::K_FlowPrice: return QStringLiteral("روند قيمت خريد كالا");
    case TLessMojodiKind::K_Booth:
        return QStringLiteral("لیست کالاهایی که تامین کننده خارجی دارند ولی قرارداد ندارند.");
    default: return {};
    }
}

QString TFLessMojodi::KindPage(TLessMojodiKind kind)
{
    const int p = pageOf(kind);
    return p < 0 ? QString() : QString::fromLatin1(kPageNames[p]);
}

TFLessMojodi::TFLessMojodi(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FLessMojodi"));
    setWindowTitle(kLessMojodiTitle);
    setLayoutDirection(Qt::RightToLeft);
    db::Connection* co = FDM1 ? &FDM1->MSConnection1 : nullptr;
    // The window starts on the company's own database; only the year box of the history kinds
    // moves it elsewhere.
    activeYears_ = co;
    for (db::Query* q : {&MsLessMojodi, &MsLessOnDel, &MsLessOnCorrection, &MsRepSale, &Ms_LessBank_Mojodi, &MSKFlowPrice, &MSKBooth})
        q->SetConnection(co);
    // The list of years is read through FDM0's connection, not from the company database that
    // holds the rows.
    MsYears.SetConnection(FDM0 ? &FDM0->MDB_Connection : nullptr);

    auto* root = new QVBoxLayout(this);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Pages and grids are added in the order of Page, so one index serves grids_ and PageControl
    // alike.
    for (int p = 0; p < kPages; ++p) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(kPageNames[p]));
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        // The year box exists on this one page, yet it is created for every kind of window, so the
        // code below can use CX_Years without a null test.
        if (p == PKalaKarkard) {
            auto* years = new QHBoxLayout;
            L_Years = new QLabel(QStringLiteral("دوره مـالي :"), page);
            CX_Years = ui::Named(new QComboBox(page), "CX_Years");
            CX_Years->setMinimumWidth(160);
            years->addWidget(L_Years);
            years->addWidget(CX_Years);
            years->addStretch();
            l->addLayout(years);
        }
        // The grid starts without a data set; showKind binds the kind's query once it is open.
        auto* g = grid::NewBoundGrid(page, "", nullptr, pageColumns(p));
        g->setObjectName(QStringLiteral("G_") + QString::fromLatin1(kPageNames[p]));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(g);
        grids_ << g;
        PageControl->addWidget(page);
    }
    root->addWidget(PageControl, 1);

    // The bottom panel: the colour box of the invoice screens and the back button.
    auto* bottom = new QHBoxLayout;
    Rz_ChangeColor = ui::Named(new QCheckBox(QStringLiteral("مشاهده کالاها با رنگ متفاوت در فاکتور"), this), "Rz_ChangeColor");
    Rz_ChangeColor->setVisible(false);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    ui::SetButtonResult(*B_Back, mrOk);
    // Without this QDialog would treat the button as a candidate for Enter, and Enter in a grid
    // could close the window.
    B_Back->setAutoDefault(false);
    bottom->addWidget(Rz_ChangeColor);
    bottom->addStretch();
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    connect(B_Back, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CX_Years, &QComboBox::currentIndexChanged, this, [this] { CX_YearsChange(); });
    resize(760, 380);

    ApplyDefaultGridStyle(this);
}

TFLessMojodi::~TFLessMojodi()
{
    // The results stay readable (they are held in memory); the spare connection on another
    // year's database is let go with the window that made it and gets its own setting back.
    if (ownsSpare_ && FDM2)
        FDM2->ResetTmpConnection();
}

grid::GridView* TFLessMojodi::KindGrid(TLessMojodiKind kind) const
{
    const int p = pageOf(kind);
    return p < 0 ? nullptr : grids_.at(p);
}

// The two SK_PishFactor kinds are tested by name, in addition to the range of the other history
// kinds.
bool TFLessMojodi::history() const
{
    return inRange(Less_Type, TLessMojodiKind::SK_ForoshOtO, TLessMojodiKind::SK_BKharidOtA)
           || Less_Type == TLessMojodiKind::SK_PishFactorOtA || Less_Type == TLessMojodiKind::SK_PishFactorOtO;
}

// Less_Type decides the function and the query, and a correction also takes TempId, so both must
// be set before this call. The query is left closed here and showKind opens it.
bool TFLessMojodi::SetStoredDocument(TStoredShortage doc, qint32 number)
{
    const QString fn = StoredShortageFunction(Less_Type, doc);
    if (fn.isEmpty())
        return false;
    const bool deletion = inRange(Less_Type, TLessMojodiKind::LK_OnDel, TLessMojodiKind::LS_OnDel);
    db::Query& q = deletion ? MsLessOnDel : MsLessOnCorrection;
    q.Close();
    // A deletion takes just the document's number, as in LessK_OD_KH(:Nu). A correction compares
    // with the new draft and takes both, as in LessK_OC_KH(:TempId, :Nu), which is why TempId is
    // bound for corrections alone.
    q.SetSQL(QStringLiteral("SELECT * FROM dbo.%1(%2:Nu)").arg(fn, deletion ? QString() : QStringLiteral(":TempId, ")));
    if (!deletion)
        q.ParamByName(u"TempId").SetAsInteger(TempId);
    q.ParamByName(u"Nu").SetAsInteger(number);
    return true;
}

void TFLessMojodi::FormShow()
{
    if (grid::GridView* g = KindGrid(Less_Type))
        ui::ShowWhole(*this, *g, 8);
}

// The years come first because fillYears resets activeYears_ and shownYear_, and showKind reads
// its rows through them. An exception from either step leaves before the window is shown.
int TFLessMojodi::ShowModal()
{
    if (history())
        fillYears();
    showKind();
    return ui::ExecModal(*this);
}

void TFLessMojodi::fillYears()
{
    // Adding the first item to an empty combo box makes it current and emits the change signal.
    // Unblocked, that would start a year switch while the list is still being filled.
    const QSignalBlocker quiet(CX_Years);
    CX_Years->clear();
    activeYears_ = FDM1 ? &FDM1->MSConnection1 : nullptr;
    shownYear_ = FDM0 ? FDM0->Active_Year_Id : 0;
    MsYears.Close();
    lookups::CompanyYears(MsYears, FDM0 ? FDM0->Active_Co_Id : 0);
    MsYears.Open();
    // With a single year there is nothing to switch to: the box stays empty and disabled, and the
    // rows come from the active year set above.
    if (MsYears.RecordCount() == 1) {
        CX_Years->setEnabled(false);
        return;
    }
    for (MsYears.First(); !MsYears.Eof(); MsYears.Next())
        CX_Years->addItem(QStringLiteral("      ") + MsYears.FieldByName(u"Year_Name").AsString(),
                          MsYears.FieldByName(u"Year_Id").AsInteger());
    CX_Years->setMaxVisibleItems(qMax(1, CX_Years->count()));
    // If the active year is not in the list, findData gives -1 and the box shows no year;
    // CX_YearsChange ignores such an index.
    CX_Years->setCurrentIndex(CX_Years->findData(shownYear_));
}

void TFLessMojodi::CX_YearsChange()
{
    if (!history() || CX_Years->currentIndex() < 0)
        return;
    const int year = CX_Years->currentData().toInt();
    // Switching and reading are guarded separately, and showKind reads through whichever
    // connection switchYear left in activeYears_.
    TryDatabase(objectName(), {}, [&] { switchYear(year); });
    TryDatabase(objectName(), {}, [&] { showKind(); });
    // The box names the year whose rows are shown.
    const QSignalBlocker quiet(CX_Years);
    // If the user picked year 12 but switchYear stayed on 11, this puts the box back to 11. The
    // blocker keeps that move from starting another switch.
    CX_Years->setCurrentIndex(CX_Years->findData(shownYear_));
}

// activeYears_ and shownYear_ change together in each branch, so the shown year and the connection
// that is read always belong to each other.
void TFLessMojodi::switchYear(int year)
{
    db::Connection* company = FDM1 ? &FDM1->MSConnection1 : nullptr;
    // The active year lives on the company's connection, so coming back to it needs no lookup and
    // leaves the spare connection as it is.
    if (year == (FDM0 ? FDM0->Active_Year_Id : 0)) {
        activeYears_ = company;
        shownYear_ = year;
        return;
    }
    const QString db = lookups::YearDatabase(FDM0->MDB_Connection, year);
    // The year must have a database name and that database must be in the catalog before the spare
    // connection is touched.
    if (db.isEmpty() || !FDM0->Is_DB_InDbCatalog(db)) {
        ShowMsg(kMsgLessMojodiNoYear);   // the list stays on the year it showed
        return;
    }
    db::Connection& spare = FDM2->TmpConnection;
    if (activeYears_ == &spare) {   // made anew: until it connects, the company's year
        activeYears_ = company;
        shownYear_ = FDM0->Active_Year_Id;
    }
    // Set before connecting, so that the destructor also resets the spare connection when the
    // attempt fails halfway.
    ownsSpare_ = true;
    FDM2->ConnectTmpConnection(db);
    // Reached only after ConnectTmpConnection has returned. If it throws, the two fields keep a
    // connection and a year that still match.
    activeYears_ = &spare;
    shownYear_ = year;
}

// The tests run upwards, each relying on the ones before it: "below 10" means 5 to 9 here. The
// deletion and correction queries must be the ones SetStoredDocument prepares, and ShortGoods
// reads the first one.
db::Query* TFLessMojodi::kindQuery()
{
    const TLessMojodiKind k = Less_Type;
    if (ordinal(k) < 5)
        return &MsLessMojodi;
    if (ordinal(k) < 10)
        return &MsLessOnDel;
    if (ordinal(k) < 15)
        return &MsLessOnCorrection;
    if (history())
        return &MsRepSale;
    if (k == TLessMojodiKind::LK_MBank_O_CSC || k == TLessMojodiKind::LK_MBank_O_PVajh)
        return &Ms_LessBank_Mojodi;
    if (k == TLessMojodiKind::K_FlowPrice)
        return &MSKFlowPrice;
    if (k == TLessMojodiKind::K_Booth)
        return &MSKBooth;
    return nullptr;
}

// The title, the grid's data set and the visible page change after the query has opened, so a
// query that throws leaves the window on the page it had.
void TFLessMojodi::showKind()
{
    const TLessMojodiKind k = Less_Type;
    db::Query* q = kindQuery();
    if (!q)
        return;   // above 28: nothing
    const int n = ordinal(k);
    if (n < 5) {
        q->Close();
        // The serial kind needs its own branch: it is number 4, and kOnForoshFunctions ends at
        // index 3. The joins supply the warehouse and goods names that its page lists.
        if (k == TLessMojodiKind::LS_OnForosh)
            q->SetSQL(QStringLiteral("SELECT a.A_Name, g.K_Name1, s.SerialNu, s.BWar, s.EWar, s.Mojodi, s.request, s.Kasry, "
                                     "s.A_Code, s.K_Code FROM dbo.Less_SerialMojodi(:TempId, :DocDate) s "
                                     "JOIN dbo.AnbarID a ON a.A_Code = s.A_Code JOIN dbo.KalaId g ON g.K_Code = s.K_Code "
                                     "ORDER BY s.A_Code, s.K_Code, s.SerialNu"));
        else
            q->SetSQL(QStringLiteral("SELECT * FROM dbo.%1(:TempId, :DocDate)").arg(QString::fromLatin1(kOnForoshFunctions[n])));
        q->ParamByName(u"TempId").SetAsInteger(TempId);
        setDocDate(q->ParamByName(u"DocDate"), DocDate);
        q->Open();
    } else if (n < 15) {
        // Opening again after a close runs the statement afresh with the parameters that
        // SetStoredDocument bound.
        q->Close();
        q->Open();   // the caller's statement as it stands
    } else if (history()) {
        const History h = historyOf(k);
        q->Close();
        // Set on each pass, while the query is closed, because the year box may have changed
        // activeYears_ since the last one.
        q->SetConnection(activeYears_);
        // Arguments: 0, the party (NULL: all parties), the goods item, both dates NULL (the
        // function's own bounds), then NULLs.
        QString args = QStringLiteral("0, :T_Code, :K_Code, NULL, NULL");
        // Starts at 5 because five arguments are already written: Rep_KHarid with 15 gets ten more
        // NULLs, Rep_Forosh with 17 gets twelve.
        for (int i = 5; i < h.arguments; ++i)
            args += QStringLiteral(", NULL");
        // The numbers as text, so that the grid shows them ungrouped.
        q->SetSQL(QStringLiteral("SELECT r.*, r.NuFactor::text AS NuFactor_Text, r.NuSanad::text AS NuSanad_Text "
                                 "FROM dbo.%1(%2) r ORDER BY r.NuFactor DESC LIMIT %3")
                      .arg(QString::fromLatin1(h.function), args)
                      .arg(kHistoryRows));
        // The statement contains :T_Code in both cases, so a list over all parties still has to
        // give it a value, namely NULL.
        if (h.oneParty)
            q->ParamByName(u"T_Code").SetAsString(T_Code);
        else
            q->ParamByName(u"T_Code").Clear();
        q->ParamByName(u"K_Code").SetAsString(K_Code);
        q->Open();
    } else if (k == TLessMojodiKind::LK_MBank_O_CSC || k == TLessMojodiKind::LK_MBank_O_PVajh) {
        q->Close();
        if (k == TLessMojodiKind::LK_MBank_O_CSC) {
            q->SetSQL(QStringLiteral("SELECT * FROM dbo.LessB_O_CSC(:Id)"));
            BindParams(*q, {{"Id", qint64(Tmp_CSC_ID)}});
        } else {
            // The page has a Kasry column, so the statement works it out: a request of 500 against
            // a balance of 300 shows 200.
            q->SetSQL(QStringLiteral("SELECT l.*, l.Request - l.Mojodi AS Kasry FROM dbo.LessPVajhMojodi(:Id, 0) l"));
            BindParams(*q, {{"Id", qint64(Tmp_VajhID)}});
        }
        q->Open();
    } else if (k == TLessMojodiKind::K_FlowPrice) {
        q->Close();
        // KHdate and receipt_nbr_Text are the field names this page's columns are bound to, so the
        // aliases and pageColumns must change together.
        q->SetSQL(QStringLiteral("SELECT w.*, dbo.pdate(w.purchase_date) AS KHdate, w.receipt_nbr::text AS receipt_nbr_Text "
                                 "FROM dbo.WidgetInventory(:K_Code, :Today, 'BF', NULL) w"));
        BindParams(*q, {{"K_Code", K_Code}, {"Today", sys::Clock::Today()}});
        q->Open();
    } else {
        // K_Booth alone arrives here, since kindQuery has already turned away the kinds without a
        // query.
        q->Close();
        q->SetSQL(QStringLiteral("SELECT * FROM dbo.NotExitsRequestedKalaInBoAgree(:TempId)"));
        BindParams(*q, {{"TempId", qint64(TempId)}});
        q->Open();
    }
    if (const QString caption = LessMojodiCaption(k); !caption.isEmpty())
        setWindowTitle(caption);
    const int page = pageOf(k);
    grid::GridView* g = grids_.at(page);
    g->SetDataSet(q);
    PageControl->setCurrentIndex(page);
    g->setFocus();
}

// Lists warehouse and goods codes for the kinds below 5 and is empty for the others, or when the
// query is not open. The query stays open after the window closes, which lets ShowLessMojodi call
// this afterwards.
QList<std::pair<QString, QString>> TFLessMojodi::ShortGoods() const
{
    QList<std::pair<QString, QString>> l;
    if (ordinal(Less_Type) >= 5 || !MsLessMojodi.Active())
        return l;
    const QStringList names = MsLessMojodi.FieldNames();
    auto field = [&](const char* name) {
        // Case is ignored because PostgreSQL folds unquoted names to lower case, so A_Code may
        // come back as a_code.
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int a = field("A_Code"), k = field("K_Code");
    if (a < 0 || k < 0)
        return l;
    // One pair per row, with repeats kept: a goods item short in two colours appears twice.
    for (int r = 0; r < MsLessMojodi.ViewRowCount(); ++r)
        l << std::pair{MsLessMojodi.ViewValue(r, a).toString(), MsLessMojodi.ViewValue(r, k).toString()};
    return l;
}

void TFLessMojodi::keyPressEvent(QKeyEvent* e)
{
    // QDialog would send Escape to reject(), which answers mrCancel here. Plain Escape has to
    // answer mrOk like the back button; with a modifier it goes on to QDialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        done(mrOk);
        return;
    }
    QDialog::keyPressEvent(e);
}

// The window's close box.
void TFLessMojodi::reject() { done(mrCancel); }

// Runs the window once and copies its answer out before the local window is destroyed.
TLessMojodiAnswer ShowLessMojodi(QWidget* owner, const TLessMojodiCall& call)
{
    TLessMojodiAnswer a;
    TFLessMojodi f(owner);
    f.Less_Type = call.kind;
    f.TempId = call.tempId;
    f.DocDate = call.date;
    f.K_Code = call.goods;
    f.T_Code = call.party;
    f.Tmp_CSC_ID = call.chequeDocument;
    f.Tmp_VajhID = call.moneyDocument;
    if (!call.caption.isEmpty())
        f.setWindowTitle(call.caption);
    f.Rz_ChangeColor->setVisible(call.colourBox);
    // Comes after the kind and TempId are set, because SetStoredDocument reads both.
    if (call.stored != TStoredShortage::None)
        f.SetStoredDocument(call.stored, call.number);
    // If ShowModal ends in an exception, none of the three assignments happens and the answer
    // keeps its default values.
    TryDatabase(f.objectName(), {}, [&] {
        a.result = f.ShowModal();
        a.changeColour = f.Rz_ChangeColor->isChecked();
        a.shortGoods = f.ShortGoods();
    });
    return a;
}

// Installs the function that a document issue calls when stock or money is short. It picks the
// first listed kind that has rows, shows that list and hands the user's answer back.
void RegisterIssueShortageList()
{
    IssueShortagePeer() = [](QWidget* owner, const TIssueShortage& shortage, int tempId) {
        static const char* const kByTemp[] = {"Less_Mojodi", "Less_ModelMojodi", "Less_ColorMojodi", "Less_ExpMojodi",
                                              "Less_SerialMojodi"};
        // With no kinds nothing is shown and `answered` is not called.
        if (shortage.kinds.isEmpty())
            return;
        // The first kind is the fallback when no probe finds rows. For kinds 0 and 1, where 0 is
        // empty and 1 has rows, the window opens on 1.
        int kind = shortage.kinds.first();
        for (const int k : shortage.kinds) {
            // The probe knows functions for 0 to 4 only, and a kind outside that range ends the
            // search. A list that starts with such a kind is therefore shown on it unprobed.
            if (k < 0 || k > 4)
                break;
            bool rows = false;
            // Each probe is guarded on its own; `rows` stays false unless the query has opened and
            // found something.
            TryDatabase(QStringLiteral("FLessMojodi"), {}, [&] {
                db::Query q(&FDM1->MSConnection1);
                q.SetSQL(QStringLiteral("SELECT 1 FROM dbo.%1(:Id, :DocDate) LIMIT 1").arg(QLatin1String(kByTemp[k])));
                q.ParamByName(u"Id").SetAsInteger(tempId);
                setDocDate(q.ParamByName(u"DocDate"), shortage.date);
                q.Open();
                rows = !q.IsEmpty();
            });
            if (rows) {
                kind = k;
                break;
            }
        }
        TLessMojodiCall c;
        c.kind = TLessMojodiKind(kind);
        c.tempId = tempId;
        c.date = shortage.date;
        // The issue passes plain numbers, so the order of TStoredShortage is part of the agreement
        // with its callers.
        c.stored = TStoredShortage(shortage.stored);
        c.number = shortage.number;
        c.colourBox = shortage.colourBox;
        c.caption = shortage.caption;
        // The money documents' lists read their temporary document by its own input.
        if (c.kind == TLessMojodiKind::LK_MBank_O_PVajh)
            c.moneyDocument = tempId;
        else if (c.kind == TLessMojodiKind::LK_MBank_O_CSC)
            c.chequeDocument = tempId;
        const TLessMojodiAnswer a = ShowLessMojodi(owner, c);
        // Called after the window has closed. The back button and Escape give ok = true, the close
        // box gives false.
        if (shortage.answered)
            shortage.answered({.ok = a.result == mrOk, .changeColour = a.changeColour, .goods = a.shortGoods});
    };
}

/*
 * Shows the goods master list and runs the work on it: searching, filtering, marking, creating,
 * changing, deleting, activating, regrouping and printing. The group, section and supplier boxes
 * set query parameters and reopen the query, while the name and code boxes filter the rows already
 * read. The marks live in marked_ by goods code, apart from the rows, and a reload drops them, so
 * bulk work collects its codes first. Many other screens open by class name through the form
 * registry, and applyMenuState disables the menu items whose screen is not registered.
 */
#include "goods/UKala.h"
#include "core/URecord.h"
#include "goods/labels/ULabelRun.h"

#include "goods/UChangeGIKala.h"
#include "goods/UKala_NE.h"
#include "goods/UkalaWeb_NE.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "goods/UGoods.h"
#include "goods/UGoodsScreens.h"
#include "goods/prices/UEditPrice.h"
#include "goods/variants/UKala_Model.h"
#include "platform/db/Connection.h"
#include "platform/db/Quantity.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The name under which this screen's database errors and operations are reported; the same as its
// object name.
const QString kWho = QStringLiteral("FKala");

// The goods list. Every part is program text; the user's code, the group, section and
// supplier conditions are parameters (an empty text or -1: no condition).
const QString kListSql = QStringLiteral(
    "WITH p AS (SELECT dbo.UserKalaList(:ViKala) AS Vis),\n"
    "     v AS (SELECT s.String AS K_Code FROM p CROSS JOIN dbo.SpilitString(p.Vis, ',') s)\n"
    "SELECT K.K_Code, K.Barcode, K.M_Code, K.K_Name1, K.K_Name2, K.U_Code1, K.U_Code2, K.R_Unit1_2, K.K_GI,\n"
    "       K.Point_Flag, K.Serial_flag, K.Exp_Flag, K.Make_Flag, K.CtrMojodi, K.Color_Flag, K.Model_Flag,\n"
    "       K.All_Inventory, K.K_Desc, K.Active, K.Karmozd_Per, K.K_CodeFani, K.K_CodeUser, K.K_CodeKala_Moshabeh,\n"
    "       K.K_NuInBox, K.K_PrKH, K.K_PrFo, K.K_PrRe, K.FixInventory, K.RealInventory, K.Price2Percent, K.HasTax,\n"
    "       K.TaxRate, K.DutyRate, K.VisibilityOnFactorSearch, K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5, K.K_Type,\n"
    "       K.K_PropID1, K.K_PropID2, K.K_PropID3, K.K_PropID4, K.K_PropID5, K.K_Thickness, K.K_NuInPack,\n"
    "       K.K_MetrInPack, K.K_HasDimension, K.K_SalePeriod, K.K_Weight, K.K_WebView, K.K_WebRate, K.K_WebState,\n"
    "       K.K_ProviderKind, K.K_ProviderCode, K.Q_BYM, K.K_Note, K.K_Class, K.K_TaxCode, K.K_TaxName,\n"
    "       CASE K.K_ProviderKind WHEN 'I' THEN 'داخل?' WHEN 'E' THEN 'خارج?' END AS ProviderKind,\n"
    "       U.Name, S.GI_Name AS IName, G.GI_Name AS GName, E.ExhName\n"
    "FROM p CROSS JOIN dbo.KalaId K\n"
    "     JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
    "     JOIN dbo.GI_Kala S ON S.GI_Code = K.K_GI\n"
    "     JOIN dbo.GI_Kala G ON G.GI_Code = S.GI_PCode\n"
    "     LEFT JOIN dbo.BoExhibitors E ON E.ExhCode = K.K_ProviderCode\n"
    "WHERE (upper(btrim(p.Vis)) = 'ALL' OR K.K_Code IN (SELECT v.K_Code FROM v))\n"
    "  AND (:GCode = '' OR left(K.K_GI, 2) = :GCode) AND (:SCode = '' OR K.K_GI = :SCode)\n"
    "  AND (:PKind = '' OR K.K_ProviderKind = :PKind) AND (:PCode < 0 OR K.K_ProviderCode = :PCode)\n"
    "ORDER BY K.K_Code");


// The server's refusals of a deletion, by return code. There is no entry for success, because
// DeleteGoodsItem shows that message itself.
const QList<TOutcome> kDelKalaOutcomes{
    {-1, "کالاي مورد نظر داراي موجودي است"},
    {-2, "کالاي مورد نظر در بعضي انبار ها داراي موجودي است"},
    {-3, "ارزش ريالي کالا صفر نمي باشد"},
    {-4, "کالاي مورد نظر داراي کارکرد حسابداري ميباشد"},
    {-5, "خطا در حذف اطلاعات از بانک اطلاعاتي"},
    {-6, "کالاي مورد نظر داراي کارکرد است"},
    {-7, "با اين کد يک حواله ثبت شده است"},
    {-8, "با اين کد يک رسيد ثبت شده است."},
    {-9, "اين کالا در يکي از فاکتورهاي موقت يا پيش فاکتورها استفاده شده است."},
    {-10, " کد اين کالا در جدول تمپ کالا وجود دارد"},
    {-11, " کد اين کالا در جدول تمپ تاريخ انقضا وجود دارد"},
    {-12, "کد اين کالا در جدول تمپ طرح وجود دارد"},
    {-13, "کد اين کالا در جدول تمپ رنگ وجود دارد"},
    {-14, "کد اين کالا در جدول تمپ سريال وجود دارد"},
    {-15, "کالاي مورد نظر داراي کالاي جز مي باشد و يا در فرمول توليد کالا بکار رفته است."},
    {-16, "کالاي مورد نظر به عنوان جزء کالا به کار رفته است "},
    {-17, "کد اين کالا در جدول جايزه استفاده شده است"},
    {-18, "این کد کالا در یکی از فاکتورهای مربوط به شعب استفاده شده است"},
    {-19, "این کد کالا در تگ انبارگردانی استفاده شده است."},
    {-20, "این کالا دارای قرارداد تامین کننده می باشد"},
};

} // namespace

// Used as it stands for a single deletion, with a text for each refusal; quietDelete takes a copy
// for bulk runs. The activity entry names K_Code, the one field of the record passed in, as its
// reference.
const TOperation kDelKala{
    .procedure = QStringLiteral("Del_Kala;1"),
    .args = {"K_Code"},
    .outcomes = kDelKalaOutcomes,
    .failure = kMsgKalaUnhandledDelete,
    .failureCode = true,
    .error = kMsgDeleteFailed,
    .activity = {AcKindDelete, QStringLiteral("حذف کالا"), QStringLiteral("K_Code")},
};

namespace {

// The same call in a bulk deletion: no message per item.
TOperation quietDelete(const QString& activity)
{
    // Works on a copy, so the single deletion keeps its texts. The refusal texts are emptied, but
    // the error text stays: a refused item is merely counted, while a database failure ends the
    // whole run.
    TOperation quiet = kDelKala;
    quiet.outcomes = {};
    quiet.failure = {};
    quiet.failureCode = false;
    quiet.activity.text = activity;
    return quiet;
}

bool goodsRight(TypeKalaForm bit) { return UserAccess.F_Kala.Has(bit); }

bool refuseWithout(bool right, TRefusal r = TRefusal::Operation)
{
    // Mind the direction: the result is true when the right is missing, so callers write "if
    // refused, return". The refusal has been shown by then.
    if (!right)
        ShowRefusal(r);
    return !right;
}

void recordActivity(int kind, const QString& text, const QString& ref)
{
    // Nothing is recorded without a user code, which toInt would otherwise turn into user 0.
    if (!Session().UserCode.trimmed().isEmpty())
        SabteUserActivity(Session().UserCode.trimmed().toInt(), kind, text, ref);
}

} // namespace

// ---- Deletion -------------------------------------------------------------------------

bool GoodsDeletableHere(const QString& sectionCode)
{
    // Only an independent branch is limited, to the groups from 95 up. The group is the first two
    // characters of the section code: a section starting with 95 passes, one starting with 40 does
    // not. An empty or non-numeric start fails the conversion and counts as not deletable.
    if (Installation().BranchRole != TBranchRole::IndependentBranch)
        return true;
    bool ok = false;
    const int group = sectionCode.left(2).toInt(&ok);
    return ok && group >= 95;
}

TOpResult DeleteGoodsItem(const QString& code, const QString& sectionCode, const QString& who)
{
    // The branch rule comes before the question, so the user is not asked about a deletion that
    // cannot happen. Both refusals made here carry code 0, by which DeleteRecord knows that the
    // server was not called.
    if (!GoodsDeletableHere(sectionCode)) {
        ShowMsg(kMsgKalaCentreGroup);
        return {TOpResult::Refused, 0};
    }
    if (!AskYesNo(kMsgKalaAskDelete))
        return {TOpResult::Refused, 0};
    const TOpResult r = RunOperation(kDelKala, {{QStringLiteral("K_Code"), code}}, who);
    if (r.Ok()) {
        RefreshGoodsLists();
        ShowMsg(kMsgKalaDeleted);
    }
    return r;
}

TBulkDeletion DeleteGoodsList(const QList<std::pair<QString, QString>>& goods, const QString& activity, const QString& who)
{
    // Of three goods, one in a centre's group, one deleted and one refused by the server, the
    // result is deleted 1 and notDeleted 2. The run goes on after a refusal.
    TBulkDeletion out;
    const TOperation op = quietDelete(activity);
    for (const auto& [code, section] : goods) {
        if (!GoodsDeletableHere(section)) {
            ++out.notDeleted;
            continue;
        }
        const TOpResult r = RunOperation(op, {{QStringLiteral("K_Code"), code}}, who);
        // A database failure ends the run with completed still false, and the callers then show no
        // count. Items deleted before it stay deleted in the figures.
        if (r.kind == TOpResult::Failed)
            return out;
        r.Ok() ? ++out.deleted : ++out.notDeleted;
    }
    out.completed = true;
    return out;
}

QString BulkDeletionMessage(int notDeleted)
{
    // With nothing left over the plain message for a finished operation is enough; otherwise the
    // number of goods kept is named.
    return notDeleted == 0 ? kMsgOperationDone
                           : QStringLiteral("تعداد ") + QString::number(notDeleted) + QStringLiteral(" کالا بدليل کارکرد حذف نشدند");
}

// ---- The screen -----------------------------------------------------------------------

TFKala::TFKala(QWidget* owner) : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdPrint)
{
    // Builds the list, the header, the bottom bar and the operations menu, and opens the data
    // last. That order matters: applyRestrictions walks the finished menu, and openList needs the
    // query parameters and the search boxes.
    setObjectName(QStringLiteral("FKala"));
    setWindowTitle(QStringLiteral("مديريت کالا و اطلاعات مربوط به کالا و انبار"));
    setMinimumSize(800, 600);
    // This screen brings its own search boxes, so the base's tab bar and search line are hidden.
    PageControl->tabBar()->hide();
    L_Search->hide();
    E_Search->hide();

    TKalaId.SetConnection(&company());
    TKalaId.SetSQL(kListSql);
    TKalaId.AddCalculatedField(QStringLiteral("Sel"), db::FieldKind::Boolean);
    TKalaId.AddCalculatedField(QStringLiteral("LabelBtn"), db::FieldKind::String);
    TKalaId.AddCalculatedField(QStringLiteral("BarcodeBtn"), db::FieldKind::String);
    TKalaId.OnCalcFields = [this](db::DataSet& d) {
        // The tick is computed from marked_ and not stored in the row. After a change of marked_
        // the rows have to be recalculated, or the grid shows the old ticks.
        d.FieldByName(u"Sel").SetAsBoolean(marked_.contains(d.FieldByName(u"K_Code").AsString()));
        d.FieldByName(u"LabelBtn").SetAsString(QStringLiteral("چاپ اتيکت"));
        d.FieldByName(u"BarcodeBtn").SetAsString(QStringLiteral("چاپ باركد"));
    };
    // The filter parameters get their neutral values before the first opening: an empty text or -1
    // switches the condition off in kListSql.
    for (auto [n, v] : {std::pair{u"GCode", QVariant(QString())}, std::pair{u"SCode", QVariant(QString())},
                        std::pair{u"PKind", QVariant(QString())}, std::pair{u"PCode", QVariant(-1)}})
        TKalaId.ParamByName(n).SetValue(v);
    SetListDataSet(&TKalaId, QStringLiteral("K_Code"));
    Grid->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, false, true},
                      {QStringLiteral("LabelBtn"), QStringLiteral("چاپ اتيکت"), 70, true, true},
                      {QStringLiteral("BarcodeBtn"), QStringLiteral("چاپ باركد"), 70, true, true},
                      {QStringLiteral("All_Inventory"), QStringLiteral("آخرين موجودي"), 90, true, true},
                      {QStringLiteral("Active"), QStringLiteral("فعال؟"), 45, true, true},
                      {QStringLiteral("Barcode"), QStringLiteral("بارکد"), 110, true, true},
                      {QStringLiteral("Name"), QStringLiteral("واحد"), 60, true, true},
                      {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                      {QStringLiteral("K_CodeUser"), QStringLiteral("کد کاربر"), 90, true, true},
                      {QStringLiteral("K_NuInBox"), QStringLiteral("تعداد در کارتن"), 80, false, true},
                      {QStringLiteral("Point_Flag"), QStringLiteral("اعشاري؟"), 50, false, true},
                      {QStringLiteral("Serial_flag"), QStringLiteral("سريال؟"), 50, false, true},
                      {QStringLiteral("Exp_Flag"), QStringLiteral("انقضا؟"), 50, false, true},
                      {QStringLiteral("CtrMojodi"), QStringLiteral("کنترل؟"), 50, false, true},
                      {QStringLiteral("Model_Flag"), QStringLiteral("طرح بندي؟"), 50, false, true},
                      {QStringLiteral("IName"), QStringLiteral("بخش کالا"), 120, false, true},
                      {QStringLiteral("GName"), QStringLiteral("گروه کالا"), 120, false, true},
                      {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 110, false, true},
                      {QStringLiteral("K_Desc"), QStringLiteral("شرح کالا"), 150, false, true},
                      {QStringLiteral("K_Name2"), QStringLiteral("نام لاتين"), 150, false, true},
                      {QStringLiteral("K_CodeFani"), QStringLiteral("کد فني"), 90, false, true},
                      {QStringLiteral("ProviderKind"), QStringLiteral("منبع تامین"), 70, false, true},
                      {QStringLiteral("ExhName"), QStringLiteral("تامین کننده "), 120, false, true}});
    // Goods of an outside supplier in the highlight colours.
    Grid->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& bg, QColor& fg) {
        // The value is taken by view row and not from the current record, because the grid colours
        // rows other than the current one.
        if (ds.ViewValue(viewRow, ds.FieldByName(u"K_ProviderKind").Index()).toString() != u"E")
            return false;
        bg = QColor(255, 179, 217);
        fg = QColor(145, 0, 0);
        return true;
    });
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    // The clicked column is recognised by its header text, so it is found wherever the column
    // stands. These texts must stay equal to the captions in SetColumns.
    connect(Grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        const QString caption = i.model()->headerData(i.column(), Qt::Horizontal).toString();
        // A click on the tick column flips the mark of the current row, and only in selection
        // mode.
        if (caption == u"انتخاب" && selecting_)
            SetMark(currentCode(), !Marked(currentCode()));
        else if (caption == u"چاپ اتيکت")
            PrintLabel();
        else if (caption == u"چاپ باركد")
            PrintBarcode();
    });

    // The header: searches, filters, supplier, the selection count and the buttons.
    auto* list = qobject_cast<QBoxLayout*>(Tb_List->layout());
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    // Positions 0 and 1 put the two header rows above what the page already holds.
    list->insertLayout(0, top);
    list->insertLayout(1, bottom);
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    auto* hint = label(QStringLiteral("جستجوي کالا   F8"));
    top->addWidget(hint);
    top->addWidget(label(QStringLiteral("نام :")));
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    top->addWidget(E_Name, 2);
    top->addWidget(label(QStringLiteral("کد :")));
    E_Code = ui::Named(new ui::LatinEdit(this), "E_Code");
    top->addWidget(E_Code, 1);
    // The base's print button gives way to one in the header, which runs the same CmdPrint.
    B_Print->hide();
    auto* printBtn = AddRowButton(*top, this, QStringLiteral("چاپ"), "B_PrintList");
    printBtn->setToolTip(QStringLiteral("چاپ لیست کالاها"));
    connect(printBtn, &QPushButton::clicked, this, [this] { RunCommand(CmdPrint); });
    B_Import = AddRowButton(*top, this, QStringLiteral("اکسل"), "B_Import");
    B_Import->setToolTip(QStringLiteral("فراخواني ليست کالاها از فايل اکسل"));
    B_OCodes = AddRowButton(*top, this, QStringLiteral("کدهاي فرعي"), "B_OCodes");
    B_OCodes->setToolTip(QStringLiteral("ليست کدهاي فرعي"));

    bottom->addWidget(label(QStringLiteral("گروه :")));
    L_Group = ui::Named(new ui::LookupBox(this), "L_Group");
    bottom->addWidget(L_Group, 1);
    B_ClearGroup = ui::Named(new QToolButton(this), "B_ClearGroup");
    B_ClearGroup->setText(QStringLiteral("×"));
    B_ClearGroup->setToolTip(QStringLiteral(" حذف فيلتر گروه کالا = Delete"));
    bottom->addWidget(B_ClearGroup);
    bottom->addWidget(label(QStringLiteral("بخش :")));
    L_Section = ui::Named(new ui::LookupBox(this), "L_Section");
    bottom->addWidget(L_Section, 1);
    B_ClearSection = ui::Named(new QToolButton(this), "B_ClearSection");
    B_ClearSection->setText(QStringLiteral("×"));
    B_ClearSection->setToolTip(QStringLiteral("حذف فيلتر بخش کالا = Delete"));
    bottom->addWidget(B_ClearSection);
    // SupplierChanged relies on the order of these entries: 0 is all, 1 foreign, 2 domestic.
    Rg_Supplier = ui::Named(new ui::RadioGroup(QStringLiteral(" تامین کننده "),
                                               {QStringLiteral("همــــه"), QStringLiteral("خارجی"), QStringLiteral("داخـلی")}, this,
                                               Qt::Horizontal),
                            "Rg_Supplier");
    // Set before the Changed signal is connected, so that building the screen does not start a
    // reload.
    Rg_Supplier->SetItemIndex(0);
    bottom->addWidget(Rg_Supplier);
    L_Supplier = ui::Named(new ui::LookupBox(this), "L_Supplier");
    bottom->addWidget(L_Supplier, 1);
    Ch_All = ui::Named(new QCheckBox(QStringLiteral("انتخاب همه"), this), "Ch_All");
    bottom->addWidget(Ch_All);
    L_Count = ui::Named(new QLabel(QStringLiteral("(0)"), this), "L_Count");
    bottom->addWidget(L_Count);

    MsGroup.SetConnection(&company());
    lookups::GoodsGroups(MsGroup);
    MsSection.SetConnection(&company());
    lookups::GoodsSections(MsSection);
    MsSupplier.SetConnection(&company());
    lookups::Exhibitors(MsSupplier);
    L_Group->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                           {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}});
    L_Section->SetListSource(&MsSection, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                             {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("GI_Code"), QStringLiteral("کد بخش")}});
    L_Supplier->SetListSource(&MsSupplier, QStringLiteral("ExhCode"), QStringLiteral("ExhName"),
                              {{QStringLiteral("ExhName"), QStringLiteral("نام")}, {QStringLiteral("ExhCode"), QStringLiteral("کد")}});
    for (ui::LookupBox* b : {L_Group, L_Section, L_Supplier})
        b->SetClearable(true);
    // These wait for their condition: the section for a chosen group, the supplier for the foreign
    // kind, and the tick for all rows for selection mode.
    L_Section->setEnabled(false);
    L_Supplier->setEnabled(false);
    Ch_All->setEnabled(false);
    connect(L_Group, &ui::LookupBox::Chosen, this, &TFKala::GroupChosen);
    connect(L_Section, &ui::LookupBox::Chosen, this, &TFKala::SectionChosen);
    connect(L_Supplier, &ui::LookupBox::Chosen, this, &TFKala::SupplierChanged);
    connect(Rg_Supplier, &ui::RadioGroup::Changed, this, [this](int) { SupplierChanged(); });
    connect(B_ClearGroup, &QToolButton::clicked, this, &TFKala::ClearGroup);
    connect(B_ClearSection, &QToolButton::clicked, this, &TFKala::ClearSection);
    // textChanged also fires when the program empties a box. afterCreation, OpeningStock and the
    // Delete key rely on that to lift the filter.
    connect(E_Name, &QLineEdit::textChanged, this, &TFKala::NameSearch);
    connect(E_Code, &QLineEdit::textChanged, this, &TFKala::CodeSearch);
    // clicked and not toggled: SetSelectionMode unticks the box by program, and that must not run
    // MarkAll.
    connect(Ch_All, &QCheckBox::clicked, this, [this](bool on) { MarkAll(on); });
    // The filter sees the keys before the boxes do, which would otherwise use Delete, the arrows
    // or Enter themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Name, E_Code, L_Group, L_Section})
        w->installEventFilter(this);

    // The bottom bar.
    B_New->setText(QStringLiteral("F2  جديد "));
    B_Edit->setText(QStringLiteral("F4    اصلاح "));
    B_Delete->setText(QStringLiteral("F3     حذف"));
    B_Back->setText(QStringLiteral("Esc  بازگشت"));
    NewMenu = new QMenu(this);
    connect(NewMenu->addAction(QStringLiteral("ايجاد يک کالاي جديد   F2")), &QAction::triggered, this, [this] { RunCommand(CmdNew); });
    connect(NewMenu->addAction(QStringLiteral("ايجاد کالا بصورت متوالي   Ctrl+F2")), &QAction::triggered, this,
            &TFKala::SequentialNew);
    B_New->setMenu(NewMenu);
    B_Export = AddGoodsExportButton(*this, QStringLiteral("ليست کالاها "));
    B_Operations = AddButton(QStringLiteral("عمليات کالا"));
    B_Operations->setObjectName(QStringLiteral("B_Operations"));
    OperationsMenu = new QMenu(this);
    B_Operations->setMenu(OperationsMenu);

    QMenu* m = OperationsMenu;
    using K = QKeySequence;
    // Each item tests its right first; the screens of later work open by class name.
    auto withRight = [this](QAction* a, std::function<bool()> right, std::function<void()> run,
                            TRefusal r = TRefusal::Operation) {
        // The right is tested when the item is used and not when the menu is built. A missing
        // right shows the refusal while the item itself stays enabled.
        connect(a, &QAction::triggered, this, [right, run, r] {
            if (!refuseWithout(right(), r))
                run();
        });
    };
    auto openFor = [this](const QString& cls, const QString& page, bool needRow = true) {
        // Returns the opening as a function, so that it can be connected directly or run first and
        // followed by a reload. With needRow left true, nothing opens on an empty list.
        return [this, cls, page, needRow] { openRegistered(cls, page, needRow); };
    };
    QAction* a = addItem(m, "A_Bym", QStringLiteral("موجودي افتتاحيه "), K(Qt::CTRL | Qt::Key_1));
    // Notes the screen class the item depends on; applyMenuState keeps the item disabled while
    // that class is not registered. Each item that opens a screen needs such an entry to get this
    // treatment.
    screens_.insert(a, QStringLiteral("TFBYearKala"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_Bym); }, [this] { OpeningStock(currentCode()); });
    a = addItem(m, "A_KalaAnbar", QStringLiteral("ارتباط کـــالا و انبار"), K(Qt::CTRL | Qt::Key_2));
    screens_.insert(a, QStringLiteral("TFKala_Anbar"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_Anbar); },
              openFor(QStringLiteral("TFKala_Anbar"), {}));
    a = addItem(m, "A_MinMax", QStringLiteral("حداقل و حداکثر کالا"), K(Qt::CTRL | Qt::Key_3));
    screens_.insert(a, QStringLiteral("TFKalaMinMax"));
    withRight(a, [] { return bool(UserAccess.F_MinMaxKala); },
              openFor(QStringLiteral("TFKalaMinMax"), QStringLiteral("Tb_KalaMinMax"), false));
    a = addItem(m, "A_Model", QStringLiteral("تعريف طرح هاي کالا"), K(Qt::CTRL | Qt::Key_4));
    screens_.insert(a, QStringLiteral("TFKala_Model"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_Model); }, [this] {
        // The models belong to the producer in M_Code, so a goods item without one gets a message
        // and no screen.
        if (!TKalaId.Active() || TKalaId.IsEmpty())
            return;
        if (TKalaId.FieldByName(u"M_Code").AsString().trimmed().isEmpty()) {
            ShowMsg(QStringLiteral("براي کالاي مورد نظر طرح بندي انتخاب نشده است."));
            return;
        }
        TFKala_Model f(this, {.KM_FormOption = TKalaModelOption::KM_ShowOneKala,
                              .Selected_KCode = currentCode(),
                              .Sazandeh_Code = TKalaId.FieldByName(u"M_Code").AsString()});
        ui::ExecModal(f);
        Grid->setFocus();
    });
    a = addItem(m, "A_Sector", QStringLiteral("تعريف کالاهاي جـــزء "), K(Qt::ALT | Qt::Key_F2));
    screens_.insert(a, QStringLiteral("TFKalaSector"));
    withRight(a, [] { return UserAccess.F_SectorKala.Has(TypeAmaliat::FA_New); }, [this, openFor] {
        // The returned function is called at once, and the list is read again when the screen has
        // closed, so that saved changes show.
        openFor(QStringLiteral("TFKalaSector"), {})();
        RefreshList();
    });
    a = addItem(m, "A_EditPrice", QStringLiteral("اصلاح قيمت كـــــــــــالا "), K(Qt::CTRL | Qt::Key_5));
    screens_.insert(a, QStringLiteral("TFEditPrice"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_EditPrice); }, [this] { EditFocusedGoodsPrices(*this); });
    a = addItem(m, "A_GroupPrice", QStringLiteral("تغيير قيمت کالا بصورت گروهي"), K(Qt::CTRL | Qt::Key_6));
    screens_.insert(a, QStringLiteral("TFGroupPricePanel"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_GroupEdit); }, [this, openFor] {
        openFor(QStringLiteral("TFGroupPricePanel"), {}, false)();
        RefreshList();
    });
    a = addItem(m, "A_ChangePrice", QStringLiteral("تغییر قیمت کالاهای انتخابی"), K(Qt::CTRL | Qt::Key_7));
    screens_.insert(a, QStringLiteral("TFChangePrice"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_ChangePrice); }, [this, openFor] {
        openFor(QStringLiteral("TFChangePrice"), {}, false)();
        RefreshList();
    });
    a = addItem(m, "A_Prices", QStringLiteral("تعریف قیمت کالاهای خرده فروشی ( چند قیمتی )"), K(Qt::CTRL | Qt::Key_8));
    screens_.insert(a, QStringLiteral("TFKalaPrices"));
    connect(a, &QAction::triggered, this, openFor(QStringLiteral("TFKalaPrices"), {}, false));
    a = addItem(m, "A_Web", QStringLiteral("تعيين مشخصات کالا در وب سايت  "), K(Qt::CTRL | Qt::Key_9));
    screens_.insert(a, QStringLiteral("TFkalaWeb_NE"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_WebOption); }, [this] {
        if (!currentCode().isEmpty())
            OpenGoodsWebProperties(this, currentCode());
        Grid->setFocus();
    });
    m->addSeparator();
    a = addItem(m, "A_NewOCode", QStringLiteral("تعريف کد فرعي کالا"), K(Qt::Key_F5));
    screens_.insert(a, QStringLiteral("TFKalaOCode"));
    connect(a, &QAction::triggered, this,
            openFor(QStringLiteral("TFKalaOCode"), QStringLiteral("Tb_New")));
    a = addItem(m, "A_OCodes", QStringLiteral("ليست کدهاي فرعي"));
    screens_.insert(a, QStringLiteral("TFKalaOCode"));
    // Shared by the menu item and the header button. It opens the search page and needs no current
    // row, unlike the entry above, which starts a new code for the current goods item.
    auto oCodes = openFor(QStringLiteral("TFKalaOCode"), QStringLiteral("Tb_Search"), false);
    connect(a, &QAction::triggered, this, oCodes);
    connect(B_OCodes, &QPushButton::clicked, this, oCodes);
    QMenu* scale = m->addMenu(QStringLiteral("ارتباط با ترازو"));
    scale->setObjectName(QStringLiteral("M_Scale"));
    a = addItem(scale, "A_Dibal", QStringLiteral("ارسال ليست کالاهاي وزني براي دیبال"));
    screens_.insert(a, QStringLiteral("TFExportToDataTarazo"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_SendKala); }, openFor(QStringLiteral("TFExportToDataTarazo"), {}, false));
    a = addItem(scale, "A_Scale", QStringLiteral("تعريف و تنظيم ترازوهاي رادين"));
    screens_.insert(a, QStringLiteral("TFSCale"));
    connect(a, &QAction::triggered, this, openFor(QStringLiteral("TFSCale"), {}, false));
    m->addSeparator();
    a = addItem(m, "A_Selection", QStringLiteral("انتخاب کالا  جهت حذف،غير فعال کردن،تغيير گروه و بخش و چاپ اتیکت"));
    a->setCheckable(true);
    // triggered comes from the user's choice and carries the new state. The setChecked in
    // applyMenuState does not emit it, so the two do not call each other in a loop.
    connect(a, &QAction::triggered, this, [this](bool on) { SetSelectionMode(on); });
    connect(addItem(m, "A_GroupLabels", QStringLiteral("چاپ اتیکت بصورت گروهی")), &QAction::triggered, this,
            &TFKala::PrintGroupLabels);
    QMenu* deact = m->addMenu(QStringLiteral("غير فعال کردن کالاهاي راکد"));
    withRight(addItem(deact, "A_DeactAll", QStringLiteral("تمام کالاها")), [] { return goodsRight(TypeKalaForm::K_DeActive); },
              [this] { SetActive(false, false); });
    // The variants for marked goods are enabled in selection mode only; applyMenuState recognises
    // them by these names.
    withRight(addItem(deact, "A_DeactMarked", QStringLiteral("فقط کالاهاي انتخاب شده")),
              [] { return goodsRight(TypeKalaForm::K_DeActive); }, [this] { SetActive(false, true); });
    QMenu* act = m->addMenu(QStringLiteral("فعال کردن کالاهای راکد"));
    connect(addItem(act, "A_ActAll", QStringLiteral("تمام کالاها")), &QAction::triggered, this, [this] { SetActive(true, false); });
    connect(addItem(act, "A_ActMarked", QStringLiteral("فقط کالاهای انتخاب شده")), &QAction::triggered, this,
            [this] { SetActive(true, true); });
    QMenu* del = m->addMenu(QStringLiteral("حذف کالاهاي بدون کارکرد"));
    withRight(addItem(del, "A_DelAll", QStringLiteral("تمام کالاها")), [] { return goodsRight(TypeKalaForm::K_DelWithOut); },
              [this] { DeleteAll(); });
    withRight(addItem(del, "A_DelMarked", QStringLiteral("فقط کالاهاي انتخاب شده")),
              [] { return goodsRight(TypeKalaForm::K_DelWithOut); }, [this] { DeleteMarked(); });
    a = addItem(m, "A_ChangeGI", QStringLiteral("تغيير گروه و بخش کالا"));
    screens_.insert(a, QStringLiteral("TFChangeGIKala"));
    withRight(a, [] { return goodsRight(TypeKalaForm::K_ChangeGroup); }, [this] { ChangeGroupOfMarked(); });
    a = addItem(m, "A_TaxKala", QStringLiteral("اختصاص شناسه کالا"));
    screens_.insert(a, QStringLiteral("TFListTaxKala"));
    connect(a, &QAction::triggered, this, openFor(QStringLiteral("TFListTaxKala"), {}, false));
    a = addItem(m, "A_ImportPrices", QStringLiteral("دریافت اطلاعات قیمت کالاها از فایل اکسل"));
    screens_.insert(a, QStringLiteral("TFImportExcel"));
    auto importExcel = [this](const QString& page) {
        // One dialog serves both imports: the page name picks prices or whole goods, and decides
        // the message and the activity entry below.
        if (refuseWithout(bool(UserAccess.Kala_ImportFromExcel)))
            return;
        std::unique_ptr<QWidget> f(CreateRegisteredForm(QStringLiteral("TFImportExcel"), this));
        auto* d = qobject_cast<QDialog*>(f.get());
        // Covers two cases at once: no form was created, or the form is not a dialog. The
        // unique_ptr deletes it either way.
        if (!d)
            return;
        // The page has to be set before the dialog runs.
        d->setProperty("Page", page);
        if (ui::ExecModal(*d) != QDialog::Accepted)
            return;
        if (page == u"Tb_CntPrice") {
            ShowMsg(QStringLiteral("فراخوانی اطلاعات قیمت  کالاها بدرستي انجام شد"));
            // A separate database call after the import: a failure to record the activity does not
            // stop the reload that follows.
            TryDatabase(kWho, {}, [] { recordActivity(AcKindEdit, QStringLiteral("اصلاح قیمت کالاها از طریق اکسل"), QString()); });
        } else {
            ShowMsg(QStringLiteral("فراخواني کالاها بدرستي انجام شد"));
        }
        RefreshList();
    };
    connect(a, &QAction::triggered, this, [importExcel] { importExcel(QStringLiteral("Tb_CntPrice")); });
    connect(B_Import, &QPushButton::clicked, this, [importExcel] { importExcel(QStringLiteral("Tb_Kala")); });

    // Rights of the bottom bar; the year and the branch mode take them all.
    SetRight(CmdNew, [this] { return mayChange() && IsFormRegistered(QStringLiteral("TFKala_NE")) && goodsRight(TypeKalaForm::K_Create); });
    // Changing and deleting single goods rest while marks are being set. SetSelectionMode calls
    // ApplyRights for that reason.
    SetRight(CmdEdit, [this] { return mayChange() && !selecting_ && IsFormRegistered(QStringLiteral("TFKala_NE")) && goodsRight(TypeKalaForm::K_Edit); });
    SetRight(CmdDelete, [this] { return mayChange() && !selecting_ && goodsRight(TypeKalaForm::K_Delete); });
    SetRight(CmdPrint, [] { return goodsRight(TypeKalaForm::K_Print); });

    // The grid's menu: the layout store.
    auto* save = new QAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), Grid);
    save->setObjectName(QStringLiteral("A_SaveLayout"));
    connect(save, &QAction::triggered, this, &TFKala::SaveLayout);
    Grid->addAction(save);

    // The sources were attached while the queries were still closed, so each box is reloaded after
    // its query opens. The sections are left closed here; GroupChosen opens them for the chosen
    // group.
    TryDatabase(kWho, {}, [this] {
        MsGroup.Open();
        L_Group->Reload();
        MsSupplier.Open();
        L_Supplier->Reload();
    });
    // Has to come after the last addItem, because it goes through the collected menu items.
    applyRestrictions();
    openList();
}

QAction* TFKala::addItem(QMenu* m, const char* name, const QString& caption, const QKeySequence& key)
{
    // The name is the object name and also the key in items_, by which applyMenuState picks out
    // single items. A second item with the same name would replace the first there.
    auto* a = m->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // Limits the key to this screen and its children, so that the same key can mean something
        // else in another window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);   // the key works while the menu is closed, as long as the item is enabled
    }
    items_.insert(QString::fromLatin1(name), a);
    return a;
}

// Needs both: a year that takes changes to data, and an installation outside branch mode.
bool TFKala::mayChange() const { return YearTakesChanges(TYearWork::Data) && !Installation().BranchMode; }

// The menu stays reachable in a year that is not active, or in branch mode, for a few items that
// do not change goods data. With no FDM0 the year counts as not active.
bool TFKala::opsOnlyScale() const { return !(FDM0 && FDM0->ThisYearIsActive) || Installation().BranchMode; }

QString TFKala::currentCode() const
{
    // An empty text stands for "no row"; callers test for it before they act, and no record is
    // read from a closed or empty list.
    return TKalaId.Active() && !TKalaId.IsEmpty() ? TKalaId.FieldByName(u"K_Code").AsString() : QString();
}

void TFKala::applyRestrictions()
{
    const bool change = mayChange();
    B_Import->setEnabled(change);
    // The menu button is enabled in the restricted case too; applyMenuState then narrows what can
    // be chosen inside.
    B_Operations->setEnabled(change || opsOnlyScale());
    // Disabling an item is not enough here: in branch mode the keys of the items left enabled are
    // taken away too, in line with keyPressEvent, which lets only Escape through.
    if (Installation().BranchMode)
        for (QAction* a : std::as_const(items_))
            a->setShortcut({});
    applyMenuState();
    ApplyRights();
}

void TFKala::applyMenuState()
{
    const bool change = mayChange();
    const bool scaleOnly = !change && opsOnlyScale();
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        QAction* a = it.value();
        // In branch mode change is false and scaleOnly true: the two scale items and the minimum
        // and maximum stay on, the rest goes off. While changes are allowed the items start
        // enabled, and the tests below can only switch them off.
        bool on = change || (scaleOnly && (it.key() == u"A_Dibal" || it.key() == u"A_Scale" || it.key() == u"A_MinMax"));
        const QString screen = screens_.value(a);
        if (!screen.isEmpty() && !IsFormRegistered(screen))
            on = false;
        // These four work on the marked rows and make no sense outside selection mode.
        if (it.key() == u"A_DeactMarked" || it.key() == u"A_ActMarked" || it.key() == u"A_DelMarked" || it.key() == u"A_ChangeGI")
            on = on && selecting_;
        a->setEnabled(on);
    }
    if (QAction* s = items_.value(QStringLiteral("A_Selection")))
        s->setChecked(selecting_);
}

void TFKala::showEvent(QShowEvent* e)
{
    TListForm::showEvent(e);
    // Done at the first showing and not again, so that hiding and showing the screen keeps the
    // column widths of the moment.
    if (!layoutRestored_) {
        layoutRestored_ = true;
        Grid->RestoreLayout();
        // Comes after RestoreLayout, so that the tick column follows the selection mode whatever
        // the stored layout says.
        Grid->ShowColumn(QStringLiteral("Sel"), selecting_);
        E_Name->setFocus();
    }
    // The screens of later work may have registered meanwhile.
    applyMenuState();
}

void TFKala::openList()
{
    // The query is closed before the list of visible goods is set and is then opened afresh, so a
    // changed Session().VisKala takes effect at the next reload.
    TKalaId.Close();
    TKalaId.ParamByName(u"ViKala").SetAsString(Session().VisKala);
    OpenList();
    // The search is no part of the query and is applied again to the new rows. At most one of the
    // boxes holds text, since typing in one empties the other; with both empty NameSearch gets an
    // empty text.
    if (!E_Code->text().isEmpty())
        CodeSearch(E_Code->text());
    else
        NameSearch(E_Name->text());
}

void TFKala::RefreshList()
{
    // The marks do not survive a reload. Bulk operations therefore call MarkedCodes before they
    // come here.
    marked_.clear();
    // Remembered before openList closes the query; the cursor goes back to this goods item if it
    // is still listed.
    const QString code = currentCode();
    openList();
    if (!code.isEmpty())
        TKalaId.Locate(u"K_Code", code);
    recount();
}

// ---- Filters --------------------------------------------------------------------------

void TFKala::GroupChosen()
{
    const QString g = L_Group->KeyValue().toString();
    TKalaId.ParamByName(u"GCode").SetAsString(g);
    // The old section belongs to the former group and would leave the list empty under the new
    // one, so its condition goes first.
    TKalaId.ParamByName(u"SCode").SetAsString(QString());
    TryDatabase(kWho, {}, [&] {
        MsSection.Close();
        // Narrows the section query to the group; the SQL is replaced while the query is closed
        // and the box reloaded after it opens.
        lookups::GoodsSections(MsSection, g);
        MsSection.Open();
        L_Section->Reload();
    });
    L_Section->setCurrentIndex(-1);
    L_Section->setEnabled(!g.isEmpty());
    RefreshList();
    // Leads the user on to the section, but not while the screen is hidden, when a list must not
    // drop down.
    if (!g.isEmpty() && isVisible()) {
        L_Section->setFocus();
        L_Section->DropDown();
    }
}

void TFKala::SectionChosen()
{
    const QString s = L_Section->KeyValue().toString();
    TKalaId.ParamByName(u"SCode").SetAsString(s);
    // A section already implies its group, so the group condition is switched off while a section
    // is chosen. With the section emptied, the group box applies again: group 12 with no section
    // gives GCode 12 and an empty SCode.
    TKalaId.ParamByName(u"GCode").SetAsString(s.isEmpty() ? L_Group->KeyValue().toString() : QString());
    RefreshList();
}

void TFKala::ClearGroup()
{
    // The section goes first, because it depends on the group. Each step reloads only if there was
    // a choice to clear.
    ClearSection();
    if (L_Group->HasChoice()) {
        L_Group->setCurrentIndex(-1);
        GroupChosen();
    }
}

void TFKala::ClearSection()
{
    if (L_Section->HasChoice()) {
        // The handler is called explicitly after the index is reset, so that the parameter and the
        // list follow the emptied box.
        L_Section->setCurrentIndex(-1);
        SectionChosen();
    }
}

void TFKala::SupplierChanged()
{
    const int kind = Rg_Supplier->ItemIndex();
    const bool foreign = kind == 1;
    // A supplier can be chosen for foreign goods only, so leaving that kind drops the choice.
    if (!foreign)
        L_Supplier->setCurrentIndex(-1);
    L_Supplier->setEnabled(foreign);
    TKalaId.ParamByName(u"PKind").SetAsString(kind == 1 ? QStringLiteral("E") : kind == 2 ? QStringLiteral("I") : QString());
    // With "foreign" and no supplier the list shows the foreign goods of all suppliers: PKind is E
    // and PCode is -1. With supplier 7 chosen PCode is 7.
    TKalaId.ParamByName(u"PCode").SetAsInteger(foreign && L_Supplier->HasChoice() ? L_Supplier->KeyValue().toInt() : -1);
    RefreshList();
}

// ---- Local searches -------------------------------------------------------------------

void TFKala::NameSearch(const QString& text)
{
    // The two searches exclude each other. The other box is emptied with its signals blocked, so
    // that its handler does not run in the middle of this one. An empty text leaves the other box
    // alone; that is the case when this box itself is being cleared.
    if (!text.isEmpty() && !E_Code->text().isEmpty()) {
        const QSignalBlocker b(E_Code);
        E_Code->clear();
    }
    // Kept even while the list is closed; openList runs the search again from the box once there
    // are rows.
    FilterStr = text.trimmed();
    if (!TKalaId.Active())
        return;
    // The pattern of the text, wrapped once more in "*" (MakeSearchPattern).
    ApplyPatternFilter(TKalaId, QStringLiteral("K_Name1"), FilterStr);
}

void TFKala::CodeSearch(const QString& text)
{
    if (!text.isEmpty() && !E_Name->text().isEmpty()) {
        const QSignalBlocker b(E_Name);
        E_Name->clear();
    }
    const QString t = text.trimmed();
    FilterStr = t;
    if (!TKalaId.Active())
        return;
    // An empty text removes the filter altogether, including one that pointed to the owner of a
    // secondary code.
    if (t.isEmpty()) {
        TKalaId.SetFiltered(false);
        TKalaId.OnFilterRecord = nullptr;
        return;
    }
    // The text is captured by value because the filter is kept by the data set and runs long after
    // this method has returned.
    auto contains = [t](db::DataSet& d) {
        // Finds the text anywhere in the user's code, the barcode or the technical code, without
        // regard to case. The goods code itself is not searched.
        for (const char16_t* f : {u"K_CodeUser", u"Barcode", u"K_CodeFani"})
            if (d.FieldByName(f).AsString().contains(t, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Switched off before the function is replaced and on again after, so that the rows are
    // filtered afresh with the new condition.
    TKalaId.SetFiltered(false);
    TKalaId.OnFilterRecord = contains;
    TKalaId.SetFiltered(true);
    if (!TKalaId.IsEmpty())
        return;
    // Not a code of any goods item listed: perhaps a secondary code.
    QString owner;
    TryDatabase(kWho, {}, [&] {
        // The server is asked only when no listed row matches. It returns the goods code that owns
        // the secondary code, or nothing, in which case the list stays empty.
        owner = FunctionValue(company(), QStringLiteral("GoodsByOtherCode"), {{"K_OCode", t}}).toString();
    });
    if (owner.isEmpty())
        return;
    // The filter now selects by goods code, since the typed text occurs in none of that row's own
    // codes.
    TKalaId.SetFiltered(false);
    TKalaId.OnFilterRecord = [owner](db::DataSet& d) { return d.FieldByName(u"K_Code").AsString() == owner; };
    TKalaId.SetFiltered(true);
    // The owner may lie outside the current group, section or supplier filter, or outside the
    // goods the user may see; then no row appears and no message is shown.
    if (!TKalaId.IsEmpty())
        ShowMsg(QStringLiteral("این کد بعنوان کد فرعی کالای ") + TKalaId.FieldByName(u"K_Name1").AsString()
                + QStringLiteral(" تعریف شده است."));
}

// ---- Selection ------------------------------------------------------------------------

void TFKala::SetSelectionMode(bool on)
{
    // Switching the mode either way starts with no marks.
    selecting_ = on;
    marked_.clear();
    Grid->ShowColumn(QStringLiteral("Sel"), on);
    // The tick column takes its room from the name, so that the columns still show whole;
    // the name gets its width back after.
    if (on) {
        // The width is noted before the column is narrowed; afterwards the original value could
        // not be found again.
        nameWidth_ = Grid->ColumnWidth(QStringLiteral("K_Name1"));
        Grid->FitByNarrowing(QStringLiteral("K_Name1"), 120);
    } else if (nameWidth_ > 0) {
        Grid->SetColumnWidth(QStringLiteral("K_Name1"), nameWidth_);
    }
    Ch_All->setEnabled(on);
    Ch_All->setChecked(false);
    // The ticks are computed from marked_, which was just emptied, so the rows have to be
    // calculated anew.
    TKalaId.RecalculateAll();
    recount();
    // The items for marked goods, and the rights to change and delete, depend on selecting_; both
    // have to be worked out again after it changes.
    applyMenuState();
    ApplyRights();
}

void TFKala::SetMark(const QString& code, bool on)
{
    if (!selecting_ || code.isEmpty())
        return;
    // Insertion and removal return different types; the casts to void let them stand in one
    // conditional expression.
    on ? void(marked_.insert(code)) : void(marked_.remove(code));
    // RecNo counts from 1, RecalculateRow from 0: record 5 is row 4.
    TKalaId.RecalculateRow(TKalaId.RecNo() - 1);
    // A code other than the current one has its row somewhere else, so all rows are calculated
    // again.
    if (TKalaId.FieldByName(u"K_Code").AsString() != code)
        TKalaId.RecalculateAll();
    recount();
}

void TFKala::MarkAll(bool on)
{
    if (!selecting_)
        return;
    // Ticking starts from an empty set as well, so marks on rows the search hides do not stay
    // behind.
    marked_.clear();
    if (on && TKalaId.Active()) {
        const int at = TKalaId.RecNo();
        // Walks the rows as listed now, so with a search active only the goods it shows are
        // marked. The cursor is put back afterwards.
        for (TKalaId.First(); !TKalaId.Eof(); TKalaId.Next())
            marked_.insert(TKalaId.FieldByName(u"K_Code").AsString());
        TKalaId.SetRecNo(at);
    }
    TKalaId.RecalculateAll();
    recount();
}

QStringList TFKala::MarkedCodes() const
{
    // In the grid's order.
    QStringList out;
    // Walking the rows moves the cursor of a member, hence the cast in a const method. The
    // position is restored at the end, so the caller sees no change.
    auto& ds = const_cast<db::Query&>(TKalaId);
    if (!ds.Active())
        return out;
    const int at = ds.RecNo();
    // A mark alone is not enough: the row must also be in the list at the moment, so a marked item
    // hidden by a search is left out.
    for (ds.First(); !ds.Eof(); ds.Next())
        if (marked_.contains(ds.FieldByName(u"K_Code").AsString()))
            out << ds.FieldByName(u"K_Code").AsString();
    ds.SetRecNo(at);
    return out;
}

void TFKala::recount() { L_Count->setText(QStringLiteral("(%1)").arg(marked_.size())); }

// ---- Editor and screens of later work -------------------------------------------------

bool TFKala::openRegistered(const QString& className, const QString& page, bool requireRow)
{
    // False means that nothing was opened, either for want of a current row or because no such
    // form could be created.
    if (requireRow && currentCode().isEmpty())
        return false;
    // Without a row the item still carries the page, with an empty code; name, producer and unit
    // are added only from an existing row.
    TGoodsItemOpen item{.code = currentCode(), .name = {}, .page = page};
    if (TKalaId.Active() && !TKalaId.IsEmpty()) {
        item.name = TKalaId.FieldByName(u"K_Name1").AsString();
        item.producer = TKalaId.FieldByName(u"M_Code").AsString();
        item.unit = TKalaId.FieldByName(u"U_Code1").AsInteger();
    }
    // First the form that takes a goods item is tried, then the plain one of the same class name.
    // A screen registered either way can thus be opened from the menu.
    if (openOnGoods(className, item))
        return true;
    std::unique_ptr<QWidget> f(CreateRegisteredForm(className, this));
    if (!f)
        return false;
    showOpened(std::move(f));
    return true;
}

bool TFKala::openOnGoods(const QString& className, const TGoodsItemOpen& item)
{
    std::unique_ptr<QWidget> f(CreateRegisteredForm(className, this, item));
    if (!f)
        return false;
    showOpened(std::move(f));
    return true;
}

void TFKala::showOpened(std::unique_ptr<QWidget> f)
{
    // Ownership differs here: a dialog stays with the unique_ptr and is deleted on return, while
    // another widget is released and handed to ExecScreenModal.
    if (auto* d = qobject_cast<QDialog*>(f.get()))
        ui::ExecModal(*d);
    else
        ui::ExecScreenModal(f.release(), this);
    Grid->setFocus();
}

// Creation and change go through the editor's own calls (goods/UKala_NE.h), which save;
// the list is read again after, on the last goods item made or the one changed.
void TFKala::afterCreation(const QStringList& made)
{
    if (made.isEmpty())
        return;
    // Emptied before the reload, because openList would apply the old name again and could hide
    // the goods item just made.
    E_Name->clear();
    RefreshList();
    TKalaId.Locate(u"K_Code", made.last());
    Grid->setFocus();
}

// The opening stock of a goods item (the menu item, and a goods item just created): the
// entry dialog at once when there is one warehouse to enter it in, no opening stock yet and
// this is the first year, else the list of its opening stock.
void TFKala::OpeningStock(const QString& code)
{
    // Read again first, so that the checks below see the goods item as it is now, including one
    // created a moment ago.
    RefreshList();
    if (!TKalaId.Active())
        return;
    // A goods item just made may be one the typed name or code hides: the search is cleared.
    if (!TKalaId.Locate(u"K_Code", code) && TKalaId.Filtered()) {
        // Emptying the boxes lifts the filter through their textChanged handlers; the search for
        // the row is then repeated.
        E_Name->clear();
        E_Code->clear();
    }
    // Still not found means that the item is gone or outside the list's query.
    if (!TKalaId.Locate(u"K_Code", code)) {
        ShowMsg(QStringLiteral("کالاي مورد نظر در شبکه دچار تغييراتي شده است."));
        return;
    }
    const TGoodsItemOpen item{code, TKalaId.FieldByName(u"K_Name1").AsString()};
    if (TKalaId.FieldByName(u"K_ProviderKind").AsString().trimmed() == u"E") {
        ShowMsg(QStringLiteral("کالای مورد نظر دارای تامین کننده خارجی است."));
        return;
    }
    if (!TKalaId.FieldByName(u"Active").AsBoolean()) {
        ShowMsg(QStringLiteral("براي کالاي غير فعال نمي توان موجودي افتتاحيه ثبت نمود."));
        return;
    }
    // Direct entry: one warehouse to enter it in, no opening stock yet, the first year.
    bool direct = false;
    TryDatabase(objectName(), {}, [&] {
        db::Query& anbar = FDM1->TAnbarID;
        // The shared warehouse query is reopened so that the count of warehouses is the present
        // one.
        if (anbar.Active()) {
            anbar.Close();
            anbar.Open();
        }
        // For direct entry every condition must hold: with two warehouses, in a later year, or
        // with an opening stock of 5 already entered, the list screen opens instead. direct also
        // stays false when this database call fails.
        direct = anbar.Active() && anbar.RecordCount() == 1 && FDM0 && FDM0->ThisYearIsFirst
                 && Quantity::FromValue(TKalaId.FieldByName(u"Q_BYM").Value()).IsZero();
    });
    if (!direct) {
        openOnGoods(QStringLiteral("TFBYearKala"), item);
        RefreshList();
        return;
    }
    // Starts as true, so a check that cannot be completed blocks the entry just as a fixed opening
    // voucher does.
    bool fixed = true;
    TryDatabase(objectName(), {}, [&] { fixed = IsSanadFixed(CompanyOptions().FirstSanadNum); });
    if (fixed) {
        ShowMsg(QStringLiteral("سند افتتاحيه شما صادر شده است . \r\n"
                               "براي ثبت سند موجودي افتتاحيه بايد سند افتتاحيه به حالت غير قطعي قرار گيرد"));
        return;
    }
    openOnGoods(QStringLiteral("TFBYearKala_NE"), item);
    RefreshList();
}

void TFKala::NewRecord()
{
    // The editor gets OpeningStock as a callback for a goods item it has created. The codes it
    // returns go to afterCreation, which moves to the last of them.
    afterCreation(NewGoods(this, false, {}, {}, [this](const QString& k) { OpeningStock(k); }));
}

void TFKala::SequentialNew()
{
    // Reached from the menu and from Ctrl+F2 and not through CmdNew, so it makes the tests of that
    // command itself.
    if (!mayChange() || refuseWithout(goodsRight(TypeKalaForm::K_Create)))
        return;
    afterCreation(NewGoods(this, true));
}

void TFKala::EditRecord()
{
    // Kept before the editor opens, since the reload afterwards may leave the cursor elsewhere.
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    if (EditGoods(this, code)) {
        RefreshList();
        TKalaId.Locate(u"K_Code", code);
    }
    Grid->setFocus();
}

// ---- Deletion -------------------------------------------------------------------------

void TFKala::DeleteRecord()
{
    if (!TKalaId.Active() || TKalaId.IsEmpty())
        return;
    const QString code = currentCode();
    const TOpResult r = DeleteGoodsItem(code, TKalaId.FieldByName(u"K_GI").AsString(), kWho);
    // Nothing is reloaded after a database failure or when the deletion stopped before the server
    // was called (refused with code 0). A refusal by the server, such as -1 for goods in stock,
    // does reload the list.
    if (r.kind == TOpResult::Failed || (r.kind == TOpResult::Refused && r.code == 0))
        return;
    RefreshList();
    TKalaId.Last();
}

QList<std::pair<QString, QString>> TFKala::visibleGoods()
{
    QList<std::pair<QString, QString>> out;
    // Reads the user's visible goods from the server and not from the grid, so searches and
    // filters do not limit the result. The section code comes along because DeleteGoodsList needs
    // it for the branch rule.
    TryDatabase(kWho, {}, [&] {
        // The goods the user may see, for the operations on all goods and the bulk deletion.
        db::StoredProc goods(&company());
        goods.SetStoredProcName(QStringLiteral("UserVisibleGoods"));
        BindParams(goods, {{"ViKala", Session().VisKala}});
        goods.Open();
        for (goods.First(); !goods.Eof(); goods.Next())
            out.append({goods.FieldByName(u"K_Code").AsString(), goods.FieldByName(u"K_GI").AsString()});
    });
    return out;
}

void TFKala::reloadAfterBulk()
{
    // Selection mode ends before the reload, which takes the marks away in any case.
    if (selecting_)
        SetSelectionMode(false);
    RefreshGoodsLists();
    RefreshList();
}

void TFKala::DeleteAll()
{
    if (!AskYesNo(QStringLiteral("آيا مطمئن هستيد که مايليد همه کالاها، بطور دائم حذف شود")))
        return;
    // Goes through the user's visible goods, whatever the list is filtered to. The server refuses
    // those in use, and they are counted instead of reported one by one.
    const TBulkDeletion d = DeleteGoodsList(visibleGoods(), QStringLiteral("حذف کالا راکد"), kWho);
    // A run broken off by a database failure ends here, without a count and without a reload.
    if (!d.completed)
        return;
    ShowMsg(BulkDeletionMessage(d.notDeleted));
    reloadAfterBulk();
}

void TFKala::DeleteMarked()
{
    if (!selecting_ || !AskYesNo(QStringLiteral("آيا مطمئن هستيد که مايليد کالاهاي انتخاب شده بطور دائم حذف شود")))
        return;
    QList<std::pair<QString, QString>> goods;
    const QStringList codes = MarkedCodes();
    // The section code is looked up in the loaded rows; MarkedCodes returns listed goods only, so
    // each of them has one there.
    for (const QString& c : codes)
        goods.append({c, TKalaId.Lookup(u"K_Code", {c}, u"K_GI").toString()});
    const TBulkDeletion d = DeleteGoodsList(goods, QStringLiteral("حذف کالای راکد"), kWho);
    if (!d.completed)
        return;
    ShowMsg(BulkDeletionMessage(d.notDeleted));
    reloadAfterBulk();
}

// ---- Activation, change of group ------------------------------------------------------

void TFKala::SetActive(bool active, bool markedOnly)
{
    if (markedOnly && !selecting_)
        return;
    const QString question =
        active ? (markedOnly ? QStringLiteral("آيا مطمئن به  فعال کردن کالاهاي انتخابي هستيد؟") : QStringLiteral("آيا مطمئن به  فعال کردن همه کالاها هستيد؟"))
               : (markedOnly ? QStringLiteral("آيا مطمئن به غير فعال کردن کالاهاي انتخابي هستيد؟")
                             : QStringLiteral("آيا مطمئن به غير فعال کردن همه کالاها هستيد؟"));
    if (!AskYesNo(question))
        return;
    // The codes are gathered before the update and before selection mode ends, which would empty
    // the marks. Without markedOnly they are the user's visible goods, not just those listed.
    QStringList codes;
    if (markedOnly)
        codes = MarkedCodes();
    else
        for (const auto& g : visibleGoods())
            codes << g.first;
    const bool ok = TryDatabase(kWho, kMsgChangeFailed, [&] {
        // The update takes effect with the commit at the end; an error before it leaves the goods
        // unchanged.
        db::Transaction tx(company());
        // The codes travel as one text parameter, so "101,102" updates two goods in a single
        // statement. This works as long as no code contains a comma. With no codes the array is
        // empty and no row changes.
        company().Execute(QStringLiteral("UPDATE dbo.KalaId SET Active = $1 WHERE K_Code = ANY(string_to_array($2, ','))"),
                          {active, codes.join(QLatin1Char(','))});
        tx.Commit();
    });
    if (!ok)
        return;
    // The branches learn of each marked item's change; the variants for all goods record
    // nothing for them.
    if (markedOnly)
        TryDatabase(kWho, {}, [&] {
            for (const QString& c : std::as_const(codes))
                AddKalaEditToBranches(c);
        });
    if (markedOnly)
        ShowMsg(kMsgOperationDone);
    if (selecting_)
        SetSelectionMode(false);
    RefreshGoodsLists();
    RefreshList();
    if (!markedOnly)
        ShowMsg(kMsgOperationDone);
}

void TFKala::ChangeGroupOfMarked()
{
    if (!selecting_)
        return;
    std::unique_ptr<QWidget> f(CreateRegisteredForm(QStringLiteral("TFChangeGIKala"), this));
    // Checked by type, because the chosen section is read from a member of TFChangeGIKala. Without
    // such a form the method just leaves selection mode.
    auto* d = qobject_cast<TFChangeGIKala*>(f.get());
    if (d && ui::ExecModal(*d) == QDialog::Accepted) {
        const QString gi = d->SelectedGiCode;
        // Taken while the marks are still there; SetSelectionMode below empties them.
        const QStringList codes = MarkedCodes();
        const bool ok = TryDatabase(kWho, kMsgChangeFailed, [&] {
            db::Transaction tx(company());
            company().Execute(QStringLiteral("UPDATE dbo.KalaId SET K_GI = $1 WHERE K_Code = ANY(string_to_array($2, ','))"),
                              {gi, codes.join(QLatin1Char(','))});
            tx.Commit();
        });
        if (ok) {
            // Branches and activity log are told after the commit, so they do not hear of a change
            // that failed.
            TryDatabase(kWho, {}, [&] {
                for (const QString& c : codes) {
                    AddKalaEditToBranches(c);
                    recordActivity(AcKindEdit, QStringLiteral("تغییر گروه و بخش کالا"), c);
                }
            });
            ShowMsg(kMsgOperationDone);
        }
    }
    // Selection mode ends on each way through the dialog, a cancelled one included, and the marks
    // have to be set again.
    SetSelectionMode(false);
    RefreshList();
}

// ---- Printing -------------------------------------------------------------------------

void TFKala::PrintList()
{
    if (!TKalaId.Active() || TKalaId.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Rep_kala"));
    // Without a loaded report there is nothing to fill, so printing stops here.
    if (!FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // The goods the screen lists by the name text, the group and the section (the supplier
    // filter and the code search are not applied).
    r.SetDataSetSQL(QStringLiteral("Kala"),
                    QStringLiteral(
                        "WITH p AS (SELECT dbo.UserKalaList(:ViKala) AS Vis),\n"
                        "     v AS (SELECT s.String AS K_Code FROM p CROSS JOIN dbo.SpilitString(p.Vis, ',') s)\n"
                        "SELECT K.*, U.Name FROM p CROSS JOIN dbo.KalaId K JOIN dbo.Unit1 U ON U.U_Code1 = K.U_Code1\n"
                        "WHERE (upper(btrim(p.Vis)) = 'ALL' OR K.K_Code IN (SELECT v.K_Code FROM v))\n"
                        "  AND dbo.FarsiFold(K.K_Name1) LIKE '%' || dbo.FarsiFold(:Name) || '%'\n"
                        "  AND (:GCode = '' OR left(K.K_GI, 2) = :GCode) AND (:SCode = '' OR K.K_GI = :SCode)\n"
                        "ORDER BY K.K_Code"));
    // The parameters belong to the SQL just set and are filled after it.
    db::ParamList& p = r.Params(QStringLiteral("Kala"));
    p.ByName(u"ViKala").SetAsString(Session().VisKala);
    p.ByName(u"Name").SetAsString(E_Name->text().trimmed());
    p.ByName(u"GCode").SetAsString(L_Group->KeyValue().toString());
    // Group and section are both passed, unlike in SectionChosen; since the section lies in the
    // group, the two conditions agree.
    p.ByName(u"SCode").SetAsString(L_Section->KeyValue().toString());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFKala::PrintLabel()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    const QString name = FDM1->CreateSelectReport(QStringLiteral("ChapEtiket"));
    if (!FDM1->LoadReport(name))
        return;
    // The report's own query is kept and only gets the goods code; PrintGroupLabels replaces that
    // query to print several goods.
    FDM1->frxReport1.Params(QStringLiteral("MsKala")).ByName(u"KCode").SetAsString(code);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFKala::PrintGroupLabels()
{
    // Works on the marks, so outside selection mode the list is empty and the message appears.
    const QStringList codes = MarkedCodes();
    if (codes.isEmpty()) {
        ShowMsg(QStringLiteral("کالایی برای چاپ وجود ندارد"));
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("ChapEtiket"));
    if (!FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    // Replaces the template's data set under the same name, so the columns listed here are what
    // the label layout has to work with. The codes go in as one comma-separated text.
    r.SetDataSetSQL(QStringLiteral("MsKala"), QStringLiteral("SELECT K_Code, K_Name1, K_PrRe, P_Fo2, K_PrFo, K_CodeUser FROM dbo.KalaId "
                                                             "WHERE K_Code = ANY(string_to_array(:Codes, ',')) ORDER BY K_Code"));
    r.Params(QStringLiteral("MsKala")).ByName(u"Codes").SetAsString(codes.join(QLatin1Char(',')));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFKala::PrintBarcode()
{
    if (refuseWithout(bool(UserAccess.B_ChapBarcode), TRefusal::Screen))
        return;
    if (currentCode().isEmpty())
        return;
    QString which;
    // The database function says which of the codes is printed as a barcode. If it cannot be
    // asked, nothing is printed.
    if (!TryDatabase(kWho, {}, [&] {
            which = FunctionValue(company(), QStringLiteral("WhichKalaCode")).toString().trimmed().toUpper();
        }))
        return;
    struct Need {
        const char16_t* field;
        const char* message;
    };
    // UC selects the user's code and FC the technical code; any other answer, an empty one
    // included, falls back to the Barcode field. Each choice brings its own message for a goods
    // item that lacks the code.
    const Need need = which == u"UC"   ? Need{u"K_CodeUser", "براي اين كالا كد كاربر تعريف نشده است"}
                      : which == u"FC" ? Need{u"K_CodeFani", "براي اين كالا كد فني تعريف نشده است"}
                                       : Need{u"Barcode", "براي اين كالا باركد تعريف نشده است"};
    if (TKalaId.FieldByName(need.field).AsString().trimmed().isEmpty()) {
        ShowMsg(QString::fromUtf8(need.message));
        return;
    }
    TFLabelRun f(ui::MainWindow());
    // The label dialog receives a pointer to the live list, which stands on the goods item to
    // print. The list outlives the dialog, a local object that ends with this method.
    f.KalaList = &TKalaId;
    f.setWindowTitle(QStringLiteral("چاپ باركد"));
    f.Lb_KalaName->setText(TKalaId.FieldByName(u"K_Name1").AsString());
    f.ShowModal();
}

void TFKala::SaveLayout()
{
    Grid->SaveLayout();
}

// ---- Keys -----------------------------------------------------------------------------

bool TFKala::eventFilter(QObject* o, QEvent* e)
{
    // Returning true consumes the key; keys not handled here go on to the base and then to the box
    // itself.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (o == E_Name) {
            if (key == Qt::Key_Down) {
                E_Code->setFocus();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Grid->setFocus();
                return true;
            }
            // Delete empties the whole box instead of one character, and the filter goes with it.
            if (key == Qt::Key_Delete) {
                E_Name->clear();
                return true;
            }
        } else if (o == E_Code) {
            if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
                Grid->setFocus();
                return true;
            }
            if (key == Qt::Key_Up) {
                E_Name->setFocus();
                return true;
            }
            if (key == Qt::Key_Delete) {
                E_Code->clear();
                return true;
            }
        } else if (o == L_Group) {
            if (key == Qt::Key_Delete) {
                // Clears the section too, so one key takes both filters away.
                ClearGroup();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                (L_Section->isEnabled() ? static_cast<QWidget*>(L_Section) : Grid)->setFocus();
                return true;
            }
        } else if (o == L_Section) {
            if (key == Qt::Key_Delete) {
                ClearSection();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                E_Name->setFocus();
                return true;
            }
        }
    }
    return TListForm::eventFilter(o, e);
}

void TFKala::keyPressEvent(QKeyEvent* e)
{
    // In branch mode the keyboard is limited to Escape at this level; other keys are dropped
    // before the base can run a command for them.
    if (Installation().BranchMode && e->key() != Qt::Key_Escape)
        return;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_F8) {
        E_Name->setFocus();
        return;
    }
    // Handled before the base sees the key, so that Ctrl+F2 is not taken for a plain F2. The state
    // of the button stands in for the right to create.
    if (e->key() == Qt::Key_F2 && ctrl) {
        if (B_New->isEnabled())
            SequentialNew();
        return;
    }
    // Space flips the mark only with the focus in the grid, so that spaces can still be typed in
    // the search boxes.
    if (e->key() == Qt::Key_Space && selecting_ && Grid->hasFocus()) {
        SetMark(currentCode(), !Marked(currentCode()));
        return;
    }
    TListForm::keyPressEvent(e);
}

// Makes the screen available under its class name, the way the other screens are opened from the
// menu above.
void RegisterGoodsManagement()
{
    RegisterScreen<TFKala>(QStringLiteral("TFKala"));
}

/*
 * Manages the shop scales: a list of scales above and the goods slots of the selected scale below.
 * The base TListForm runs the new, edit and delete commands from the operation descriptions given
 * here, while this class keeps the lower grid in step by rereading MsPlu whenever the current
 * scale changes or the list is reset. Files, messages and code generation are handed to the
 * functions of UScaleLink, with the form's object name passed to the file writer and the code
 * generator. The constructor opens the list last, because that first load already fires the
 * signals that read the slots.
 */
#include "ravudu/USCale.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UExportToDataTarazo.h"
#include "ravudu/URavuduDiscount.h"
#include "ravudu/UScaleLink.h"
#include "ravudu/UScale_NE.h"
#include "ravudu/UScale_PluList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same list serves as the tables the operations report as changed and as the tables this form
// watches. It has to be defined above the operations, which copy it while the file's constants are
// initialised in order.
const QStringList kScaleTables{QStringLiteral("Scale"), QStringLiteral("Scale_PluList")};

// The arguments common to creating and editing, kept in one place so that both procedures get them
// in the same order; the edit only puts Scale_ID in front. The macro is undefined again after its
// second use.
#define QX_SCALE_ARGS "Scale_Name", "Scale_IP", OrNull("S_Location"), "Scale_Port"

// A duplicate name can be reported in two ways, by the procedure's result -2 or by the index
// ix_scale_name; both carry the same text and point at the Scale_Name field.
const TOperation kNewScale{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Scale;1"),
    .args = {QX_SCALE_ARGS},
    .outcomes = {{1, "ايجاد ترازو بدرستي انجام شد."},
                 {-1, "ايجاد ترازو با مشکل مواجه گرديد"},
                 {-2, "نام ترازو تکراري مي باشد.", "Scale_Name"}},
    .failure = QStringLiteral("ايجاد ترازو با مشکل مواجه گرديد"),
    .errorDetail = true,
    .keys = {{"ix_scale_name", QStringLiteral("نام ترازو تکراري مي باشد."), "Scale_Name"}},
    .changes = kScaleTables,
};

// Unlike creation, an edit can meet a scale that is no longer there, which has its own result 0.
// The row is located again by Scale_ID, since the name may have just been changed.
const TOperation kEditScale{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_Scale;1"),
    .args = {"Scale_ID", QX_SCALE_ARGS},
    .outcomes = {{1, "اصلاح بدرستي انجام شد."},
                 {0, "داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"},
                 {-2, "نام ترازو تکراري مي باشد.", "Scale_Name"}},
    .errorDetail = true,
    .keys = {{"ix_scale_name", QStringLiteral("نام ترازو تکراري مي باشد."), "Scale_Name"}},
    .locate = QStringLiteral("Scale_ID"),
    .changes = kScaleTables,
};
#undef QX_SCALE_ARGS

// The procedure's argument is called S_ID while the list's field is Scale_ID, hence the explicit
// pair.
const TOperation kDelScale{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_Scale;1"),
    .args = {TArg("S_ID", "Scale_ID")},
    .outcomes = {{1, "حذف ترازو بدرستي انجام شد."}, {-1, "حذف ترازو با مشکل مواجه گرديد"}},
    .failure = QStringLiteral("حذف ترازو با مشکل مواجه گرديد"),
    .errorDetail = true,
    .changes = kScaleTables,
};

// A plain function rather than a stored value, so the right is looked up when the form asks for
// it.
bool editsGoods() { return UserAccess.F_Kala.Has(TypeKalaForm::K_Edit); }

}  // namespace

TFSCale::TFSCale(QWidget* parent) : TListForm(parent, CmdNew | CmdEdit | CmdDelete | CmdRefresh)
{
    setObjectName(QStringLiteral("FSCale"));
    setWindowTitle(QStringLiteral("مديريت حافظه ترازوي رادين"));
    PageControl->tabBar()->hide();
    B_New->setText(QStringLiteral("ایجاد ترازو"));
    B_Edit->setText(QStringLiteral("اصلاح ترازو"));
    B_Delete->setText(QStringLiteral("حذف ترازو"));
    B_Back->setText(QStringLiteral("Esc  بازگشت"));
    L_Search->setText(QStringLiteral("جستجوي ترازو :"));

    MsScale.setObjectName(QStringLiteral("MsScale"));
    MsScale.SetConnection(&FDM1->MSConnection1);
    // B_SendAll and B_Message are constant columns with no data behind them; they exist so that
    // the grid has fields to turn into button columns. B_Send plays the same part in the slots
    // query.
    MsScale.SetSQL(QStringLiteral("SELECT s.Scale_ID, s.Scale_Name, s.Scale_IP, s.S_Location, s.Scale_Port, "
                                  "true AS B_SendAll, true AS B_Message FROM dbo.Scale s ORDER BY s.Scale_ID"));
    SetListDataSet(&MsScale, QStringLiteral("Scale_ID"));
    Grid->SetColumns({{QStringLiteral("Scale_ID"), QStringLiteral("شماره "), 60, true, true},
                      {QStringLiteral("Scale_Name"), QStringLiteral("نام ترازو"), 220, true, true},
                      {QStringLiteral("Scale_IP"), QStringLiteral("ترازو  Ip  "), 130, true, true},
                      {QStringLiteral("B_SendAll"), QStringLiteral("ارسال کل کالاها"), 120, true, true},
                      {QStringLiteral("B_Message"), QStringLiteral("پيام"), 100, true, true}});
    // No check for a chosen scale is needed here, because WriteScalePluFile refuses a number of 0
    // or less itself. Leaving out the slot number writes the whole scale.
    Grid->SetButtonColumn(QStringLiteral("B_SendAll"), QStringLiteral("ارسال به ترازو"),
                          [this] { WriteScalePluFile(objectName(), CurrentScale()); });
    Grid->SetButtonColumn(QStringLiteral("B_Message"), QStringLiteral("ارسال پيام"), [this] { SendMessage(); });
    auto* scaleFilter = new TPatternBox(E_Search, Grid, this);
    scaleFilter->SetTarget(&MsScale, QStringLiteral("Scale_Name"));

    MsPlu.setObjectName(QStringLiteral("MsPlu"));
    MsPlu.SetConnection(&FDM1->MSConnection1);
    MsPlu.SetSQL(QStringLiteral("SELECT Plu_Num, ItemCode, K_Name1, KPrice, coalesce(HasTax, false) AS HasTax, true AS B_Send "
                                "FROM dbo.ScaleSlots(:S_ID::integer, :Kind::text)"));
    // Scale 0 stands for no scale until readSlots puts in the real number.
    MsPlu.ParamByName(u"S_ID").SetAsInteger(0);
    MsPlu.ParamByName(u"Kind").SetAsString(RavuduKindCode());
    E_SearchKala = ui::Named(new QLineEdit(Tb_List), "E_SearchKala");
    G_Plu = grid::NewBoundGrid(Tb_List, "G_Plu", &MsPlu,
                               {{QStringLiteral("Plu_Num"), QStringLiteral("حافظه"), 55, true, true},
                                {QStringLiteral("ItemCode"), QStringLiteral("کد کالا"), 105, true, true},
                                {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 190, true, true},
                                {QStringLiteral("KPrice"), QStringLiteral("قيمت"), 95, true, true},
                                {QStringLiteral("HasTax"), QStringLiteral("ماليات پذير"), 75, true, true},
                                {QStringLiteral("B_Send"), QStringLiteral("ارسال"), 70, true, true}});
    // The row's Plu_Num is passed along, so the file holds that one slot instead of the scale's
    // whole list.
    G_Plu->SetButtonColumn(QStringLiteral("B_Send"), QStringLiteral("ارسال"), [this] {
        WriteScalePluFile(objectName(), CurrentScale(), MsPlu.FieldByName(u"Plu_Num").AsInteger());
    });
    G_Plu->SetExportName([this] {
        return QStringLiteral("لیست کالاهای  تعریف شده برای ترازوی ") + MsScale.FieldByName(u"Scale_Name").AsString();
    });
    // Kept as a member because readSlots has to apply the typed text again after each reopening.
    kalaFilter_ = new TPatternBox(E_SearchKala, G_Plu, this);
    kalaFilter_->SetTarget(&MsPlu, QStringLiteral("K_Name1"));
    // The search row, the slots grid and the tools are added below what the base form already
    // placed on the list tab. The stretch of 2 is the share of height given to the slots grid.
    if (auto* list = qobject_cast<QVBoxLayout*>(Tb_List->layout())) {
        auto* search = new QHBoxLayout;
        search->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), Tb_List));
        search->addWidget(E_SearchKala, 1);
        list->addLayout(search);
        list->addWidget(G_Plu, 2);
        auto* tools = new QHBoxLayout;
        B_Assign = ui::Named(new QPushButton(QStringLiteral("اختصاص کالا Ctrl+F2"), Tb_List), "B_Assign");
        B_Export = ui::Named(new QToolButton(Tb_List), "B_Export");
        B_Export->setText(QStringLiteral("استخراج داده ها"));
        B_Export->setPopupMode(QToolButton::InstantPopup);
        ExportMenu = NewExportMenu(B_Export, [this](grid::ExportFormat f) { ExportUnderSwitch(*G_Plu, f, this); });
        B_Export->setMenu(ExportMenu);
        B_GenCode = ui::Named(new QPushButton(QStringLiteral("تولید کد فنی برای کالاهای اعشار پذیر"), Tb_List), "B_GenCode");
        for (QWidget* b : {static_cast<QWidget*>(B_Assign), static_cast<QWidget*>(B_Export), static_cast<QWidget*>(B_GenCode)})
            tools->addWidget(b);
        tools->addStretch();
        list->addLayout(tools);
    }
    connect(B_Assign, &QPushButton::clicked, this, &TFSCale::AssignGoods);
    connect(B_GenCode, &QPushButton::clicked, this, &TFSCale::GenerateCodes);
    auto* assign = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this);
    // Ctrl+F2 fires only while the focus is inside this form, so it does not react when another
    // window is being used.
    assign->setContext(Qt::WidgetWithChildrenShortcut);
    connect(assign, &QShortcut::activated, this, &TFSCale::AssignGoods);

    // Both signals are needed: the first follows the user moving between scales, the second a
    // reload of the list, after which another scale, or none, may be current.
    connect(&MsScale, &db::DataSet::CurrentChanged, this, [this] { readSlots(); });
    connect(&MsScale, &db::DataSet::Reset, this, [this] { readSlots(); });

    const auto dialog = [](QWidget* owner) -> TEditDialog* { return new TFScale_NE(owner); };
    SetCommand(CmdNew, {.op = &kNewScale, .dialog = dialog, .title = QStringLiteral("ايجاد و اصلاح ترازو")});
    SetCommand(CmdEdit, {.op = &kEditScale, .dialog = dialog, .title = QStringLiteral("ايجاد و اصلاح ترازو")});
    SetCommand(CmdDelete, {.op = &kDelScale, .confirm = QStringLiteral("آيا مطمئن به حذف ترازو هستيد ؟")});
    // Making, changing and deleting a scale all hang on the goods edit right; there is no separate
    // right for scales.
    SetRight(CmdNew, editsGoods);
    SetRight(CmdEdit, editsGoods);
    SetRight(CmdDelete, editsGoods);
    WatchTables(kScaleTables);
    // This stays at the end: the signals, the slots query and its filter must exist before the
    // first rows arrive.
    OpenList();
}

// An empty list has no key, and an invalid QVariant converts to 0, so callers take 0 or less as no
// scale chosen.
int TFSCale::CurrentScale() const { return CurrentKey().toInt(); }

void TFSCale::readSlots()
{
    // When the last scale has been deleted the id falls to 0, and the slots are queried for that
    // instead of still showing the deleted scale's goods.
    const int id = MsScale.Active() && MsScale.RecordCount() > 0 ? CurrentScale() : 0;
    TryDatabase(objectName(), {}, [this, id] {
        // The query is closed first so that the new parameters take effect on opening. The filter
        // comes last, working on the freshly read rows, so a search already typed keeps narrowing
        // the list when the user moves to another scale.
        MsPlu.Close();
        MsPlu.ParamByName(u"S_ID").SetAsInteger(id);
        MsPlu.ParamByName(u"Kind").SetAsString(RavuduKindCode());
        MsPlu.Open();
        kalaFilter_->Apply();
    });
}

void TFSCale::AssignGoods()
{
    if (CurrentScale() <= 0) {
        ShowMsg(kMsgChooseScale);
        return;
    }
    TFScale_PluList dlg(this, CurrentScale());
    ui::ExecModal(dlg);
    // The slots are read again however the dialog was closed; its result is not looked at.
    readSlots();
}

void TFSCale::GenerateCodes()
{
    if (!AskYesNo(QStringLiteral("آیا مطمئن هستید که برای تمامی کالاهای اعشاری بارکد وزنی جهت ارتباط با ترازو ایجاد شود؟")))
        return;
    // The result is not needed: the operation reports its own outcome, and rereading the slots
    // after a failure merely shows the same rows.
    GenerateScaleCodes(objectName());
    readSlots();
}

void TFSCale::SendMessage()
{
    if (CurrentScale() <= 0) {
        ShowMsg(kMsgChooseScale);
        return;
    }
    // The address goes out as stored in the row, without the rewriting of its groups that the PLU
    // file gets.
    SendMessageToScale(MsScale.FieldByName(u"Scale_IP").AsString(), MsScale.FieldByName(u"Scale_Port").AsInteger());
}

void RegisterScaleScreens()
{
    RegisterScreen<TFSCale>(QStringLiteral("TFSCale"));
    RegisterScreen<TFExportToDataTarazo>(QStringLiteral("TFExportToDataTarazo"));
}

/*
 * Assigns goods to the memory slots of a chosen scale and starts the writing of the scale's file.
 * A choice in Cb_Scale makes readSlots load that scale's slots, and the current row of G_Slots is
 * the slot that the buttons and keypad keys act on. OpenPanel loads the goods that may go into it,
 * ChooseGoods stores the selected one, and EmptySlot clears the slot. Both changes run through the
 * same operation and then read the slots again, so the grid shows what the database holds.
 */
#include "ravudu/UScale_PluList.h"

#include "core/UDM1.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UScaleLink.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One operation serves both assigning and emptying: ChooseGoods passes an item code, EmptySlot
// passes a blank one, which OrNull turns into NULL. The listed outcomes are the refusals with a
// text of their own.
const TOperation kSetScaleSlot{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Set_ScaleSlot;1"),
    .args = {"S_ID", "Plu_Num", OrNull("ItemCode")},
    .outcomes = {{0, "داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"},
                 {-1, "این کالا قبلا در حافظه دیگری از این ترازو قرار گرفته است"},
                 {-3, "کالای مورد نظر در سیستم وجود ندارد"}},
    .errorDetail = true,
    .changes = {QStringLiteral("Scale_PluList")},
};

// The code and name shown in the panel follow the installation's setting, and the two search boxes
// filter on these same expressions. They are for display only: what goes into the slot is the
// query's ItemCode, which may differ from the code the user sees.
const char* const kPanelShownCode = "CASE dbo.WhichKalaCode() WHEN 'UC' THEN k.K_CodeUser WHEN 'FC' THEN k.K_CodeFani "
                               "WHEN 'BC' THEN k.Barcode ELSE k.K_Code END";
const char* const kPanelShownName = "CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(k.K_Code) ELSE k.K_Name1 END";

}  // namespace

TFScale_PluList::TFScale_PluList(QWidget* owner, int scaleId) : QDialog(owner)
{
    setObjectName(QStringLiteral("FScale_PluList"));
    setWindowTitle(QStringLiteral("اختصاص کالا به ترازو"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Cb_Scale = ui::Named(new ui::LookupBox(this), "Cb_Scale");
    top->addWidget(new QLabel(QStringLiteral("انتخاب ترازو :"), this));
    top->addWidget(Cb_Scale, 1);
    root->addLayout(top);

    MsScales.SetConnection(&FDM1->MSConnection1);
    MsScales.SetSQL(QStringLiteral("SELECT Scale_ID, Scale_Name FROM dbo.Scale ORDER BY Scale_Name"));
    Cb_Scale->SetListSource(&MsScales, QStringLiteral("Scale_ID"), QStringLiteral("Scale_Name"),
                            {{QStringLiteral("Scale_Name"), QStringLiteral("نام ترازو")}});
    MsSlots.setObjectName(QStringLiteral("MsSlots"));
    MsSlots.SetConnection(&FDM1->MSConnection1);
    // The three constant columns exist so that the button columns of the grid have a field to bind
    // to in each row; their value carries no data.
    MsSlots.SetSQL(QStringLiteral("SELECT Plu_Num, ItemCode, K_Name1, true AS B_New, true AS B_Del, true AS B_Send "
                                  "FROM dbo.ScaleSlots(:S_ID::integer)"));
    MsSlots.ParamByName(u"S_ID").SetAsInteger(0);
    G_Slots = grid::NewBoundGrid(this, "G_Slots", &MsSlots,
                                 {{QStringLiteral("B_New"), QStringLiteral("انتخاب"), 65, true, true},
                                  {QStringLiteral("B_Del"), QStringLiteral(" "), 55, true, true},
                                  {QStringLiteral("B_Send"), QStringLiteral(" "), 60, true, true},
                                  {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 185, true, true},
                                  {QStringLiteral("ItemCode"), QStringLiteral("کد کالا"), 110, true, true},
                                  {QStringLiteral("Plu_Num"), QStringLiteral("شماره حافظه"), 90, true, true}});
    G_Slots->SetButtonColumn(QStringLiteral("B_New"), QStringLiteral("ايجاد"), [this] { OpenPanel(); });
    G_Slots->SetButtonColumn(QStringLiteral("B_Del"), QStringLiteral("حذف"), [this] { EmptySlot(); });
    // Passing the row's Plu_Num limits the file to this one slot; B_SendAll calls the same
    // function without it and so covers the whole scale.
    G_Slots->SetButtonColumn(QStringLiteral("B_Send"), QStringLiteral("ارسال"), [this] {
        WriteScalePluFile(objectName(), ChosenScale(), MsSlots.FieldByName(u"Plu_Num").AsInteger());
    });
    root->addWidget(G_Slots, 1);
    // The grid has the focus while the user moves among slots, so the keypad keys are caught here
    // before the grid handles them.
    G_Slots->installEventFilter(this);

    P_Kala = ui::Named(new QGroupBox(this), "P_Kala");
    auto* panel = new QVBoxLayout(P_Kala);
    auto* boxes = new QFormLayout;
    E_KalaCode = ui::Named(new QLineEdit(P_Kala), "E_KalaCode");
    E_KalaName = ui::Named(new QLineEdit(P_Kala), "E_KalaName");
    boxes->addRow(QStringLiteral("کد کالا :"), E_KalaCode);
    boxes->addRow(QStringLiteral("نام کالا :"), E_KalaName);
    panel->addLayout(boxes);
    MsKala.setObjectName(QStringLiteral("MsKala"));
    MsKala.SetConnection(&FDM1->MSConnection1);
    // ItemCode is the trimmed barcode, or the trimmed technical code when the barcode is null or
    // blank: barcode "  " with technical code " 123 " gives "123". Since a slot may therefore hold
    // either code, the NOT EXISTS part compares with both; testing the barcode alone would offer
    // again goods that were stored by their technical code.
    MsKala.SetSQL(QStringLiteral(
        "SELECT k.K_Code, coalesce(nullif(btrim(k.Barcode), ''), btrim(k.K_CodeFani)) AS ItemCode, k.K_CodeFani, "
        "%1 AS ShownCode, %2 AS ShownName FROM dbo.KalaId k "
        "WHERE k.Active AND (nullif(btrim(k.K_CodeFani), '') IS NOT NULL OR nullif(btrim(k.Barcode), '') IS NOT NULL) "
        "AND k.K_PrRe > 0 AND dbo.SessionSeesGoods(k.K_Code) "
        "AND NOT EXISTS (SELECT 1 FROM dbo.Scale_PluList p WHERE p.Scale_ID = :S_ID::integer "
        "AND (p.ItemCode = k.Barcode OR p.ItemCode = k.K_CodeFani)) "
        "ORDER BY k.K_Name1, k.K_Code")
                      .arg(QLatin1String(kPanelShownCode), QLatin1String(kPanelShownName)));
    G_Kala = grid::NewBoundGrid(P_Kala, "G_Kala", &MsKala,
                                {{QStringLiteral("ShownName"), QStringLiteral("نام کالا"), 220, true, true},
                                 {QStringLiteral("K_CodeFani"), QStringLiteral("کد فني"), 100, true, true},
                                 {QStringLiteral("ShownCode"), QStringLiteral("کد کالا"), 120, true, true}});
    panel->addWidget(G_Kala, 1);
    codeFilter_ = new TPatternBox(E_KalaCode, G_Kala, this);
    codeFilter_->SetTarget(&MsKala, QStringLiteral("ShownCode"));
    nameFilter_ = new TPatternBox(E_KalaName, G_Kala, this);
    nameFilter_->SetTarget(&MsKala, QStringLiteral("ShownName"));
    auto* panelButtons = new QHBoxLayout;
    B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), P_Kala), "B_Choose");
    B_PanelCancel = ui::Named(new QPushButton(QStringLiteral("انصرلف"), P_Kala), "B_PanelCancel");
    panelButtons->addWidget(B_Choose);
    panelButtons->addWidget(B_PanelCancel);
    panelButtons->addStretch();
    panel->addLayout(panelButtons);
    P_Kala->hide();
    root->addWidget(P_Kala, 1);

    auto* buttons = new QHBoxLayout;
    B_SendAll = ui::Named(new QPushButton(QStringLiteral("ارسال OffLine"), this), "B_SendAll");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press one of
    // these two by accident.
    for (QPushButton* b : {B_SendAll, B_Back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);

    connect(B_SendAll, &QPushButton::clicked, this, [this] { WriteScalePluFile(objectName(), ChosenScale()); });
    connect(B_Back, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Choose, &QPushButton::clicked, this, &TFScale_PluList::ChooseGoods);
    connect(B_PanelCancel, &QPushButton::clicked, P_Kala, &QWidget::hide);
    connect(G_Kala, &QAbstractItemView::doubleClicked, this, &TFScale_PluList::ChooseGoods);
    // One choice may raise both signals and read the slots twice. That does no harm, because a
    // second read of the same scale keeps the current row.
    connect(Cb_Scale, &ui::LookupBox::Chosen, this, &TFScale_PluList::readSlots);
    connect(Cb_Scale, &QComboBox::currentIndexChanged, this, &TFScale_PluList::readSlots);

    TryDatabase(objectName(), {}, [this] { MsScales.Open(); });
    Cb_Scale->Reload();
    if (scaleId > 0)
        Cb_Scale->SetKeyValue(scaleId);
    // Called directly as well, so that the slots are read even when filling the box or setting its
    // key raised no signal.
    readSlots();
    resize(620, 560);
}

// With no scale chosen the empty key converts to 0, which OpenPanel and EmptySlot refuse.
int TFScale_PluList::ChosenScale() const { return Cb_Scale->KeyValue().toInt(); }

void TFScale_PluList::readSlots()
{
    const int id = ChosenScale();
    TryDatabase(objectName(), {}, [this, id] {
        // The row number and the scale comparison must be taken before Close and before the
        // parameter changes, as both describe the old result. After an assignment in row 7 the
        // cursor returns to row 7; after a switch to another scale it is left where Open puts it.
        // The bound check covers a list that became shorter.
        const int at = MsSlots.Active() ? MsSlots.RecNo() : 1;
        const bool same = MsSlots.Active() && MsSlots.ParamByName(u"S_ID").Value().toInt() == id;
        MsSlots.Close();
        MsSlots.ParamByName(u"S_ID").SetAsInteger(id);
        MsSlots.Open();
        if (same && at > 0 && at <= MsSlots.RecordCount())
            MsSlots.SetRecNo(at);
    });
}

void TFScale_PluList::OpenPanel()
{
    if (ChosenScale() <= 0 || !MsSlots.Active() || MsSlots.RecordCount() == 0)
        return;
    // Read afresh at each opening, because the goods on offer depend on the scale and shrink with
    // each assignment.
    if (!TryDatabase(objectName(), {}, [this] {
            MsKala.Close();
            MsKala.ParamByName(u"S_ID").SetAsInteger(ChosenScale());
            MsKala.Open();
        }))
        return;
    if (MsKala.RecordCount() == 0) {
        ShowMsg(kMsgScaleNoGoods);
        P_Kala->hide();
        return;
    }
    // Clears the search left from the previous opening, so the panel does not start with a list
    // narrowed by old text.
    E_KalaCode->clear();
    E_KalaName->clear();
    codeFilter_->Apply();
    P_Kala->show();
    G_Kala->setFocus();
}

// Reached from the button and from a double click in the goods grid. The slot number is read at
// this moment, not when the panel opened, so moving to another slot row while the panel is open
// changes the target.
void TFScale_PluList::ChooseGoods()
{
    if (!MsKala.Active() || MsKala.RecordCount() == 0 || !MsSlots.Active() || MsSlots.RecordCount() == 0)
        return;
    TRecord rec;
    rec.Set(QStringLiteral("S_ID"), ChosenScale());
    rec.Set(QStringLiteral("Plu_Num"), MsSlots.FieldByName(u"Plu_Num").AsInteger());
    rec.Set(QStringLiteral("ItemCode"), MsKala.FieldByName(u"ItemCode").AsString());
    // After a refusal, such as goods already in another slot, the panel stays open and the user
    // can pick something else.
    if (RunOperation(kSetScaleSlot, rec, objectName()).Ok()) {
        P_Kala->hide();
        readSlots();
    }
}

void TFScale_PluList::EmptySlot()
{
    if (ChosenScale() <= 0 || !MsSlots.Active() || MsSlots.RecordCount() == 0)
        return;
    if (!AskYesNo(kAskScaleSlotEmpty))
        return;
    TRecord rec;
    rec.Set(QStringLiteral("S_ID"), ChosenScale());
    rec.Set(QStringLiteral("Plu_Num"), MsSlots.FieldByName(u"Plu_Num").AsInteger());
    // The blank code is what makes this call empty the slot instead of filling it.
    rec.Set(QStringLiteral("ItemCode"), QString());
    if (RunOperation(kSetScaleSlot, rec, objectName()).Ok()) {
        ShowMsg(kMsgScaleSlotEmptied);
        readSlots();
    }
}

bool TFScale_PluList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only the keypad's + and − count; the same characters on the main keyboard go on to the
        // grid. Returning true consumes the key, so the grid does not act on it too.
        if (k->modifiers() & Qt::KeypadModifier) {
            if (k->key() == Qt::Key_Plus) {
                OpenPanel();
                return true;
            }
            if (k->key() == Qt::Key_Minus) {
                EmptySlot();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFScale_PluList::keyPressEvent(QKeyEvent* e)
{
    // Escape works in two steps: it closes an open goods panel first, and only the next press
    // leaves the dialog. Leaving uses accept, as B_Back does, where QDialog's own handling would
    // reject.
    if (e->key() == Qt::Key_Escape) {
        if (P_Kala->isVisible())
            P_Kala->hide();
        else
            accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

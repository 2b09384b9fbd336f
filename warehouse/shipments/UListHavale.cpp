/*
 * Handles shipments against issued dispatch notes: a list screen shows the notes of a date range
 * with their lines and shipments, and a dialog puts a new shipment together. In the list, data
 * flows downwards: ApplyDates reads the notes, followNote the current note's lines and shipments,
 * followShipment the current shipment's lines and labels. NewShipment opens the dialog on the
 * current note, where the Chosen list is the state that counts and rebuild() derives both grids
 * from it and from the note's lines. On acceptance the dialog's boxes and chosen rows become one
 * record for New_SendGhabz. Both stored procedures name H_Ghabz_Ersal as changed, the table the
 * list screen watches to read itself again.
 */
#include "warehouse/shipments/UListHavale.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UChanges.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/ArrayText.h"
#include "platform/report/Report.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "warehouse/shipments/UCheckHavaleKala.h"
#include "warehouse/shipments/UTransportation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace {

const QString kWho = QStringLiteral("FListHavale");
const QString kShipFailed = QStringLiteral("ثبت ارسال کالا با مشکل مواجه شد.");
const QString kNothingToChoose = QStringLiteral("داده اي براي انتخاب وجود ندارد");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The args are looked up by name in the record that ShipmentRecord fills, so a name changed here
// must change there too. Line_RowID and Line_Qty are parallel arrays, one element per chosen row.
// A result of -1 is the failure outcome; on success the code is the shipment number that
// NewShipment shows.
const TOperation kNewSendGhabz{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_SendGhabz;1"),
    .args = {"Id_Havaleh", "Ersal_ShDate", "DriverName", "CarName", "CarNu", "Note", "Baskoll_Nu", "Extra1", "Extra2", "Extra3",
             "Line_RowID", "Line_Qty"},
    .outcomes = {{-1, kShipFailed}},
    .failure = kShipFailed,
    .error = kShipFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("H_Ghabz_Ersal")},
};

// Takes just the shipment's id, which DeleteShipment reads from the current row of the shipments
// grid. The done text is shown by DeleteShipment itself once the operation has succeeded.
const TOperation kDelSendGhabz{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_SendGhabz;1"),
    .args = {"Id_Ersal"},
    .outcomes = {{-1, QStringLiteral("DB_Delete_Error")}},
    .error = QStringLiteral("DB_Delete_Error"),
    .done = QStringLiteral("حذف ارسال کالا با موفقيت انجام شد."),
    .changes = {QStringLiteral("H_Ghabz_Ersal")},
};

// ---------------------------------------------------------------------------------------
// The shipment dialog.

TFHavaleErsal_NE::TFHavaleErsal_NE(int idHavaleh, QWidget* owner) : TEditDialog(owner), ID_Havaleh(idHavaleh)
{
    setObjectName(QStringLiteral("FHavaleErsal_NE"));
    setWindowTitle(QStringLiteral("ارسال کالا"));
    B_Ok->setText(QStringLiteral("ثبت ارسال    Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف    Esc"));
    // Builds one text box with its object name and length limit. QLineEdit cuts longer text, also
    // when it is set from code, so a name that ChooseDriver puts in is held to 100 characters as
    // well. ShipmentRecord trims the texts but checks no length, so a limit changed here changes
    // what can reach the procedure.
    const auto text = [this](const char* name, int length) {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setMaxLength(length);
        return e;
    };
    E_date = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "E_date");
    AddRow(QStringLiteral("تاريخ ارسال :"), E_date);
    edtNuBarName = text("edtNuBarName", 100);
    AddRow(QStringLiteral("شماره بارنامه :"), edtNuBarName);
    E_Driver = text("E_Driver", 100);
    B_Driver = ui::Named(new QToolButton(this), "B_Driver");
    B_Driver->setText(QStringLiteral("..."));
    B_Driver->setToolTip(QStringLiteral("( Insert )"));
    // The button takes no focus, so Tab goes from the driver's name straight to the next box. From
    // the keyboard the picker is reached with Insert, handled in keyPressEvent.
    B_Driver->setFocusPolicy(Qt::NoFocus);
    auto* driver = new QWidget(this);
    auto* dl = new QHBoxLayout(driver);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(E_Driver, 1);
    dl->addWidget(B_Driver);
    AddRow(QStringLiteral("نام راننده :"), driver);
    edtDriverTel = text("edtDriverTel", 100);
    AddRow(QStringLiteral("تلفن راننده :"), edtDriverTel);
    E_CarName = text("E_CarName", 100);
    AddRow(QStringLiteral("نام ماشين :"), E_CarName);
    E_CarNu = text("E_CarNu", 50);
    AddRow(QStringLiteral("شماره ماشين:"), E_CarNu);
    edtBaskool = text("edtBaskool", 50);
    AddRow(QStringLiteral("قبض باسکول :"), edtBaskool);
    E_Desc = text("E_Desc", 250);
    AddRow(QStringLiteral("شرح ارسال :"), E_Desc);
    edtOther = text("edtOther", 250);
    AddRow(QStringLiteral("سایر مشخصات :"), edtOther);

    // rebuild() fills both tables by position with AppendRecord, so the order of the AddField
    // calls is binding. Mind that the two differ: here A_Code comes before K_Code, in TmpSendKala
    // K_Code comes before A_Code. Both codes are strings, so a swap would not show up as a type
    // error.
    MsSendKala.AddField(QStringLiteral("RowID"), db::FieldKind::LargeInt);
    MsSendKala.AddField(QStringLiteral("A_Code"), db::FieldKind::String);
    MsSendKala.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    MsSendKala.AddField(QStringLiteral("K_Name1"), db::FieldKind::String);
    MsSendKala.AddField(QStringLiteral("Point_Flag"), db::FieldKind::Boolean);
    MsSendKala.AddField(QStringLiteral("A_Name"), db::FieldKind::String);
    MsSendKala.AddField(QStringLiteral("NotSend"), db::FieldKind::Numeric);
    MsSendKala.CreateTable();
    TmpSendKala.AddField(QStringLiteral("DRowID"), db::FieldKind::LargeInt);
    TmpSendKala.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    TmpSendKala.AddField(QStringLiteral("A_Code"), db::FieldKind::String);
    TmpSendKala.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
    TmpSendKala.AddField(QStringLiteral("A_Name"), db::FieldKind::String);
    TmpSendKala.AddField(QStringLiteral("K_Num"), db::FieldKind::Numeric);
    TmpSendKala.CreateTable();

    auto* lists = new QWidget(this);
    auto* ll = new QHBoxLayout(lists);
    ll->setContentsMargins(0, 0, 0, 0);
    // Builds one half of the lower area: a titled box with a search line above a read-only grid.
    // The search box and the grid are passed as references to pointers because the lambda assigns
    // the dialog's members through them; both must be set before the pattern boxes and signals
    // below use them.
    const auto side = [&](const QString& title, QLineEdit*& search, const char* searchName, grid::GridView*& g,
                          const char* gridName) {
        auto* box = new QGroupBox(title, lists);
        auto* v = new QVBoxLayout(box);
        auto* s = new QHBoxLayout;
        s->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), box));
        search = ui::Named(new QLineEdit(box), searchName);
        s->addWidget(search, 1);
        v->addLayout(s);
        g = ui::Named(new grid::GridView(box), gridName);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(g, 1);
        return box;
    };
    QGroupBox* notSend = side(QStringLiteral("کالاهاي ارسال نشده"), E_SearchNotSend, "E_SearchNotSend", G_NotSend, "G_NotSend");
    QGroupBox* chosen = side(QStringLiteral("کالاهاي انتخاب شده براي ارسال"), E_SearchChosen, "E_SearchChosen", G_Chosen,
                             "G_Chosen");
    G_NotSend->SetDataSet(&MsSendKala);
    G_NotSend->SetColumns({{QStringLiteral("NotSend"), QStringLiteral("تعداد مانده"), 70, true, true},
                           {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 150, true, true},
                           {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 100, true, true}});
    G_Chosen->SetDataSet(&TmpSendKala);
    G_Chosen->SetColumns({{QStringLiteral("K_Num"), QStringLiteral("تعداد کالا"), 70, true, true},
                          {QStringLiteral("K_Name"), QStringLiteral("نام کالا"), 150, true, true},
                          {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 100, true, true}});
    auto* arrows = new QVBoxLayout;
    B_AddOne = ui::Named(new QPushButton(QStringLiteral("<"), lists), "B_AddOne");
    B_AddAll = ui::Named(new QPushButton(QStringLiteral("<<"), lists), "B_AddAll");
    B_RemoveOne = ui::Named(new QPushButton(QStringLiteral(">"), lists), "B_RemoveOne");
    B_RemoveAll = ui::Named(new QPushButton(QStringLiteral(">>"), lists), "B_RemoveAll");
    B_AddOne->setToolTip(QStringLiteral("انتخاب کالا"));
    B_AddAll->setToolTip(QStringLiteral("انتخاب همه کالاها"));
    B_RemoveOne->setToolTip(QStringLiteral("حذف کالای انتخاب شده"));
    B_RemoveAll->setToolTip(QStringLiteral("حذف همه کالاهای انتخاب شده"));
    arrows->addStretch();
    // In a QDialog a push button is auto-default, so Enter could press one of these arrows and
    // move goods unasked. Switching that off leaves Enter to keyPressEvent, which uses it in the
    // not-sent grid.
    for (QPushButton* b : {B_AddOne, B_AddAll, B_RemoveOne, B_RemoveAll}) {
        b->setAutoDefault(false);
        b->setFixedWidth(44);
        arrows->addWidget(b);
    }
    arrows->addStretch();
    // Right to left: the not-sent list on the right, the chosen one on the left.
    ll->addWidget(notSend, 1);
    ll->addLayout(arrows);
    ll->addWidget(chosen, 1);
    AddRow({}, lists, true);

    (notSendSearch_ = new TPatternBox(E_SearchNotSend, G_NotSend, this))->SetTarget(&MsSendKala, QStringLiteral("K_Name1"));
    (chosenSearch_ = new TPatternBox(E_SearchChosen, G_Chosen, this))->SetTarget(&TmpSendKala, QStringLiteral("K_Name"));
    connect(B_Driver, &QToolButton::clicked, this, &TFHavaleErsal_NE::ChooseDriver);
    connect(B_AddOne, &QPushButton::clicked, this, &TFHavaleErsal_NE::AddOne);
    connect(B_AddAll, &QPushButton::clicked, this, &TFHavaleErsal_NE::AddAll);
    connect(B_RemoveOne, &QPushButton::clicked, this, &TFHavaleErsal_NE::RemoveOne);
    connect(B_RemoveAll, &QPushButton::clicked, this, &TFHavaleErsal_NE::RemoveAll);
    // A double click does the same as the single arrow of that side: on the left-over goods it
    // asks for a quantity, on the chosen ones it removes.
    connect(G_NotSend, &QAbstractItemView::doubleClicked, this, &TFHavaleErsal_NE::AddOne);
    connect(G_Chosen, &QAbstractItemView::doubleClicked, this, &TFHavaleErsal_NE::RemoveOne);
    G_NotSend->installEventFilter(this);

    // Shipped is joined by warehouse and goods, not by line, so two lines of the same goods in one
    // warehouse both carry the same figure. rebuild() has to spread it over them, and it relies on
    // the RowID order given here. The left joins keep lines that have no warehouse record or
    // nothing shipped yet.
    MsLines.SetConnection(&FDM1->MSConnection1);
    MsLines.SetSQL(QStringLiteral(
        "SELECT d.RowID, d.A_Code, d.K_Code, k.K_Name1, coalesce(k.Point_Flag, false) AS Point_Flag, a.A_Name, d.K_Qty1, "
        "coalesce(s.SendItm_Qty, 0) AS Shipped FROM dbo.D_Havaleh d JOIN dbo.KalaId k ON k.K_Code = d.K_Code "
        "LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
        "LEFT JOIN dbo.Havaleh_SendItem(:Id) s ON s.A_Code = d.A_Code AND s.K_Code = d.K_Code "
        "WHERE d.Id_Havaleh = :Id ORDER BY d.RowID"));
    // The date starts as today. Reload() must come after the tables, the pattern boxes and the
    // statement are set up, because it opens MsLines and ends in rebuild(), which uses all of
    // them.
    E_date->SetDate(DateToFarsiStr(sys::Clock::Today()));
    SetFirstBox(E_date);
    Reload();
    resize(900, 620);
}

// Reads the note's lines and shipped totals again and redraws both grids. Chosen is left as it is,
// so after a failed shipment the keeper's selection is still there, set against the new figures.
// If the query fails, rebuild() still runs and, with MsLines closed, shows an empty not-sent list.
void TFHavaleErsal_NE::Reload()
{
    TryDatabase(objectName(), {}, [this] {
        MsLines.Close();
        MsLines.ParamByName(u"Id").SetValue(ID_Havaleh);
        MsLines.Open();
    });
    rebuild();
}

// The not-sent list: what a goods item of a warehouse still has to ship (shipped and
// chosen counted over its lines in their order, so that a goods item on two lines is not
// counted twice), per line.
void TFHavaleErsal_NE::rebuild()
{
    // The current line is remembered before the table is emptied, so that the cursor can return to
    // it below. 0 stands for no current line.
    const qint64 current = MsSendKala.IsEmpty() ? 0 : MsSendKala.FieldByName(u"RowID").AsLargeInt();
    std::map<std::pair<QString, QString>, Quantity> used, before;
    for (const TSendLine& c : Chosen)
        used[{c.A_Code, c.K_Code}] += c.K_Num;
    // The search filter is lifted while the table is emptied and refilled, and Apply() below puts
    // it back. The cursor is placed only after that, so it lands on a row of the filtered list.
    MsSendKala.SetFiltered(false);
    MsSendKala.EmptyTable();
    if (MsLines.Active())
        for (MsLines.First(); !MsLines.Eof(); MsLines.Next()) {
            const std::pair<QString, QString> key{MsLines.FieldByName(u"A_Code").AsString(), MsLines.FieldByName(u"K_Code").AsString()};
            const Quantity qty = Quantity::FromValue(MsLines.FieldByName(u"K_Qty1").Value());
            const Quantity shipped = Quantity::FromValue(MsLines.FieldByName(u"Shipped").Value());
            // prior is a reference into the map: the quantity of this goods item and warehouse on
            // the lines already passed. It must be raised only after both shares are taken, or the
            // line would count its own quantity as an earlier one.
            Quantity& prior = before[key];
            // Gives this line's part of a total once the earlier lines have been filled. Take
            // lines of 5 and 3 with 6 shipped: the first gets clamp(6 - 0, 0, 5) = 5, the second
            // clamp(6 - 5, 0, 3) = 1. The limits keep a remainder from going below 0 even if
            // shipped and chosen together exceed the note. A line's quantity must not be negative,
            // since clamp needs its lower bound not above the upper one.
            const auto share = [&](Quantity total) { return std::clamp(total - prior, Quantity(), qty); };
            const Quantity shippedHere = share(shipped);
            // Shipped and chosen are added before they are shared out, so the chosen goods
            // continue where the shipped ones stopped. In the example above, choosing 1 more makes
            // the total 7: the second line has taken 2 and shows 1 left. The choice fills the
            // lines in RowID order, whichever of them it was made from.
            const Quantity takenHere = share(shipped + used[key]);
            prior += qty;
            // Only what is already shipped hides a line. A line that is wholly chosen but not yet
            // shipped stays in the list with 0 left, which is why AddAll tests for a remainder.
            if (qty - shippedHere <= Quantity())
                continue;
            MsSendKala.AppendRecord({MsLines.FieldByName(u"RowID").Value(), key.first, key.second,
                                     MsLines.FieldByName(u"K_Name1").AsString(), MsLines.FieldByName(u"Point_Flag").AsBoolean(),
                                     MsLines.FieldByName(u"A_Name").AsString(), (qty - takenHere).ToValue()});
        }
    TmpSendKala.SetFiltered(false);
    TmpSendKala.EmptyTable();
    for (const TSendLine& c : Chosen)
        TmpSendKala.AppendRecord({c.DRowID, c.K_Code, c.A_Code, c.K_Name, c.A_Name, c.K_Num.ToValue()});
    notSendSearch_->Apply();
    chosenSearch_->Apply();
    // The remembered line may be gone, shipped in full by now or hidden by the search; the cursor
    // then goes to the first row.
    if (!current || !MsSendKala.Locate(u"RowID", current))
        MsSendKala.First();
    TmpSendKala.First();
}

// Appends without merging: choosing 2 and then 3 of one line leaves two entries, which also go to
// the procedure as two pairs. It does not redraw, so the caller must run rebuild() afterwards.
// AddAll depends on that, since a rebuild in here would empty the table it is walking through.
void TFHavaleErsal_NE::add(const TSendLine& line)
{
    Chosen << line;
}

// A cancelled pick leaves the boxes as they were; a successful one replaces both the name and the
// phone number. Both stay open to editing afterwards.
void TFHavaleErsal_NE::ChooseDriver()
{
    QString name, mobile;
    if (!PickTransportation(this, name, mobile))
        return;
    E_Driver->setText(name);
    edtDriverTel->setText(mobile);
}

void TFHavaleErsal_NE::AddOne()
{
    if (!MsSendKala.Active() || MsSendKala.IsEmpty()) {
        ShowMsg(kNothingToChoose);
        return;
    }
    // The remainder is read once, before the prompts. It already allows for everything in Chosen,
    // because rebuild() runs after each change of that list.
    const Quantity left = Quantity::FromValue(MsSendKala.FieldByName(u"NotSend").Value());
    const bool decimals = MsSendKala.FieldByName(u"Point_Flag").AsBoolean();
    const QString prompt = QStringLiteral("مقدار را وارد نمائيد");
    for (;;) {
        Quantity qty;
        if (decimals) {
            double v = 0;
            if (!InputQueryFloat(font(), windowTitle(), prompt, 0.1, 2, 0.1, 2147483647.0, v))
                return;
            // A double cannot hold most decimal fractions exactly, so the entry is rounded to two
            // places before it is compared with the remainder and stored.
            qty = Quantity::FromDouble(v).Rounded(2);
        } else {
            int v = 0;
            if (!InputQueryInt(font(), windowTitle(), prompt, 1, 1, 2147483647, v))
                return;
            qty = Quantity(v);
        }
        // Too large a quantity brings the prompt back instead of ending the action: with 5 left, 6
        // is refused and 5 accepted. On a line showing 0 left any positive entry is refused, so
        // cancelling the prompt is the way out.
        if (qty > left) {
            ShowMsg(QStringLiteral("تعداد وارد شده بزرگتر از تعداد کالاي ارسال نشده مي باشد."));
            continue;
        }
        add({MsSendKala.FieldByName(u"RowID").AsLargeInt(), MsSendKala.FieldByName(u"K_Code").AsString(),
             MsSendKala.FieldByName(u"A_Code").AsString(), MsSendKala.FieldByName(u"K_Name1").AsString(),
             MsSendKala.FieldByName(u"A_Name").AsString(), qty});
        break;
    }
    rebuild();
    G_NotSend->setFocus();
}

void TFHavaleErsal_NE::AddAll()
{
    if (!MsSendKala.Active() || MsSendKala.IsEmpty()) {
        ShowMsg(kNothingToChoose);
        return;
    }
    // Chooses the whole remainder of each row walked. Rows showing 0 are wholly chosen already and
    // are passed over, so a second press adds no empty entries.
    for (MsSendKala.First(); !MsSendKala.Eof(); MsSendKala.Next()) {
        const Quantity left = Quantity::FromValue(MsSendKala.FieldByName(u"NotSend").Value());
        if (left > Quantity())
            add({MsSendKala.FieldByName(u"RowID").AsLargeInt(), MsSendKala.FieldByName(u"K_Code").AsString(),
                 MsSendKala.FieldByName(u"A_Code").AsString(), MsSendKala.FieldByName(u"K_Name1").AsString(),
                 MsSendKala.FieldByName(u"A_Name").AsString(), left});
    }
    rebuild();
}

// Removes every chosen row of the current row's goods item, in every warehouse.
void TFHavaleErsal_NE::RemoveOne()
{
    if (!TmpSendKala.Active() || TmpSendKala.IsEmpty()) {
        ShowMsg(kMsgNothingToDelete);
        return;
    }
    // The code is copied out first, because rebuild() empties the table it comes from.
    const QString k = TmpSendKala.FieldByName(u"K_Code").AsString();
    Chosen.removeIf([&](const TSendLine& c) { return c.K_Code == k; });
    rebuild();
}

void TFHavaleErsal_NE::RemoveAll()
{
    if (Chosen.isEmpty()) {
        ShowMsg(kMsgNothingToDelete);
        return;
    }
    Chosen.clear();
    rebuild();
}

// The date is tested first, then the selection. Without a chosen row the record would carry two
// empty line arrays, a shipment of nothing.
bool TFHavaleErsal_NE::Validate()
{
    if (!E_date->IsValid())
        return Refuse(E_date, QStringLiteral("تاريخ ارسال را درست وارد نمائيد."));
    if (Chosen.isEmpty())
        return Refuse(G_NotSend, QStringLiteral("هيچ كالايي انتخاب نشده است"));
    return true;
}

// Turns the entry boxes and the line quantities into the record for kNewSendGhabz. It reads
// nothing but its arguments, so it works for any form that hands over the same set of boxes.
TRecord ShipmentRecord(int idHavaleh, const TShipmentBoxes& b, const QList<std::pair<qint64, Quantity>>& lines)
{
    TRecord r;
    r.Set(QStringLiteral("Id_Havaleh"), idHavaleh);
    r.Set(QStringLiteral("Ersal_ShDate"), WholeFarsiDate(b.date->text()));
    r.Set(QStringLiteral("DriverName"), b.driver->text().trimmed());
    r.Set(QStringLiteral("CarName"), b.carName->text().trimmed());
    r.Set(QStringLiteral("CarNu"), b.carNu->text().trimmed());
    r.Set(QStringLiteral("Note"), b.desc->text().trimmed());
    r.Set(QStringLiteral("Baskoll_Nu"), b.baskool->text().trimmed());
    // The three extra columns have fixed uses: Extra1 is the driver's phone, Extra2 the waybill
    // number, Extra3 the other details. followShipment reads Extra1 and Extra2 back under the same
    // meaning, so a change here must be made there as well.
    r.Set(QStringLiteral("Extra1"), b.driverTel->text().trimmed());
    r.Set(QStringLiteral("Extra2"), b.barName->text().trimmed());
    r.Set(QStringLiteral("Extra3"), b.other->text().trimmed());
    QList<qint64> rows;
    QStringList qty;
    for (const auto& [row, q] : lines) {
        rows << row;
        qty << q.ToString();
    }
    r.Set(QStringLiteral("Line_RowID"), db::ArrayText(rows));
    r.Set(QStringLiteral("Line_Qty"), db::ArrayText(qty));
    return r;
}

TRecord TFHavaleErsal_NE::ShipmentRecord() const
{
    QList<std::pair<qint64, Quantity>> lines;
    for (const TSendLine& c : Chosen)
        lines.append({c.DRowID, c.K_Num});
    // The leading :: is needed because the member function hides the free one of the same name.
    // The boxes are matched by position, and all but the date are line edits, so two of them
    // swapped would still compile and store text in the wrong column.
    return ::ShipmentRecord(ID_Havaleh, {E_date, E_Driver, E_CarName, E_CarNu, E_Desc, edtBaskool, edtDriverTel, edtNuBarName, edtOther},
                            lines);
}

// Both keys are taken before the base dialog sees them. Enter means "choose this line" only while
// the not-sent grid has the focus; elsewhere it goes on to the base class. Key_Enter is the one on
// the numeric keypad.
void TFHavaleErsal_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Insert) {
        ChooseDriver();
        return;
    }
    if (G_NotSend->hasFocus() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        AddOne();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------
// The list.

TFListHavale::TFListHavale(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FListHavale"));
    setWindowTitle(QStringLiteral("ليست حواله هاي صادر شده"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    E_AzDate = ui::Named(new ui::SolarDateEdit(this), "E_AzDate");
    E_TaDate = ui::Named(new ui::SolarDateEdit(this), "E_TaDate");
    B_Apply = ui::Named(new QPushButton(QStringLiteral("اعمال"), this), "B_Apply");
    E_Name = ui::Named(new QLineEdit(this), "E_Name");
    B_Report = ui::Named(new QPushButton(QStringLiteral("چاپ گزارش  Ctrl+P"), this), "B_Report");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "B_Back");
    for (QPushButton* b : {B_Apply, B_Report, B_Back})
        b->setAutoDefault(false);
    bar->addWidget(new QLabel(QStringLiteral("از تاريخ  :"), this));
    bar->addWidget(E_AzDate);
    bar->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), this));
    bar->addWidget(E_TaDate);
    bar->addWidget(B_Apply);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("نام گيرنده :"), this));
    bar->addWidget(E_Name, 1);
    bar->addWidget(B_Report);
    root->addLayout(bar);

    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid::InstallGridMenu(*cxGrid1);
    root->addWidget(cxGrid1, 3);

    auto* lower = new QHBoxLayout;
    auto* linesBox = new QVBoxLayout;
    linesBox->addWidget(caption(QStringLiteral("اقلام فاکتور"), this));
    G_Lines = ui::Named(new grid::GridView(this), "G_Lines");
    G_Lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    linesBox->addWidget(G_Lines, 1);
    lower->addLayout(linesBox, 3);
    auto* ersalBox = new QVBoxLayout;
    ersalBox->addWidget(caption(QStringLiteral("حواله های ارسالی"), this));
    G_Ersal = ui::Named(new grid::GridView(this), "G_Ersal");
    G_Ersal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ersalBox->addWidget(G_Ersal, 1);
    G_ErsalLines = ui::Named(new grid::GridView(this), "G_ErsalLines");
    G_ErsalLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ersalBox->addWidget(G_ErsalLines, 1);
    lower->addLayout(ersalBox, 3);
    auto* side = new QFormLayout;
    const auto value = [this](const char* name) {
        auto* l = ui::Named(new QLabel(this), name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setMinimumWidth(120);
        // Next to its caption whatever the text's direction (digits and Latin codes too).
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        return l;
    };
    side->addRow(QStringLiteral("نام ماشين :"), L_CarName = value("L_CarName"));
    side->addRow(QStringLiteral("شماره ماشين:"), L_CarNu = value("L_CarNu"));
    side->addRow(QStringLiteral("شــرح:"), L_Note = value("L_Note"));
    side->addRow(QStringLiteral("تلفن راننده:"), L_DriverTel = value("L_DriverTel"));
    side->addRow(QStringLiteral("نام راننده :"), L_Driver = value("L_Driver"));
    side->addRow(QStringLiteral("ش. بارنامه :"), L_BarName = value("L_BarName"));
    lower->addLayout(side, 2);
    root->addLayout(lower, 2);

    auto* footer = new QHBoxLayout;
    for (const char* t : {"F2 = ایجاد", "F3 = حذف", "Ctrl+P = چاپ"})
        footer->addWidget(new QLabel(QString::fromUtf8(t), this), 1);
    footer->addWidget(B_Back);
    root->addLayout(footer);

    for (db::Query* q : {&MsHavale, &MsLines, &MsErsal, &MsErsalLines})
        q->SetConnection(&FDM1->MSConnection1);
    // The upper date bound is exclusive, so ApplyDates binds the day after the last one wanted.
    // State sums what is still unsent; no rows give NULL, which coalesce turns into 0, and that
    // counts as sent in full. The colouring below depends on both the text of State and its place
    // in this column list.
    MsHavale.SetSQL(QStringLiteral(
        "SELECT h.Id_Ghabz, h.NuGhabz, h.HG_ShDate, h.Items, g.G_Name, g.Tel, g.mobile, g.Addr, h.Note, "
        "CASE WHEN coalesce((SELECT sum(n.NotSendItm_Qty) FROM dbo.Havaleh_NotSendItem(h.Id_Ghabz) n), 0) = 0 "
        "THEN 'ارسال کامل' ELSE 'ارسال نشده' END AS State "
        "FROM dbo.H_Ghabz h JOIN dbo.Guys_Acc ga ON ga.Acc_Code = h.Taraf_AccCode JOIN dbo.Guys g ON g.Guy_Code = ga.G_Code "
        "WHERE h.Type_ghabz = 1 AND h.GH_Kind IN (1, 7) AND h.GH_Date >= :AzDate AND h.GH_Date < :TaDate "
        "ORDER BY h.NuGhabz"));
    MsLines.SetSQL(QStringLiteral("SELECT d.RowID, d.K_Code, k.K_Name1, d.K_Qty1, a.A_Name FROM dbo.D_Havaleh d "
                                  "JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
                                  "WHERE d.Id_Havaleh = :Id ORDER BY d.RowID"));
    // All columns are read, since followShipment takes the vehicle and driver fields from here by
    // name and PrintShipment takes Id_Havaleh, though the grid shows just three.
    MsErsal.SetSQL(QStringLiteral("SELECT * FROM dbo.H_Ghabz_Ersal WHERE Id_Havaleh = :Id ORDER BY Id_Ersal"));
    MsErsalLines.SetSQL(QStringLiteral("SELECT d.RowID, a.A_Name, k.K_Name1, d.K_Qty1 FROM dbo.D_Havaleh_Ersal d "
                                       "JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code "
                                       "WHERE d.Ersal_ID = :Id ORDER BY d.RowID"));
    cxGrid1->SetDataSet(&MsHavale);
    cxGrid1->SetColumns({{QStringLiteral("NuGhabz"), QStringLiteral("ش.قبض"), 70, true, true},
                         {QStringLiteral("HG_ShDate"), QStringLiteral("تاريخ"), 85, true, true},
                         {QStringLiteral("Items"), QStringLiteral("تعداد کالا"), 70, false, true},
                         {QStringLiteral("G_Name"), QStringLiteral("نام مشتری"), 180, true, true},
                         {QStringLiteral("Tel"), QStringLiteral("تلفن"), 100, true, true},
                         {QStringLiteral("mobile"), QStringLiteral("موبایل"), 100, true, true},
                         {QStringLiteral("Addr"), QStringLiteral("آدرس"), 200, false, true},
                         {QStringLiteral("Note"), QStringLiteral("شرح"), 220, true, true},
                         {QStringLiteral("State"), QStringLiteral("وضعیت"), 90, true, true}});
    // Notes sent in full are drawn apart.
    cxGrid1->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& background, QColor& text) {
        // 9 is the place of State among the columns of the SELECT, counted from 0 with Id_Ghabz
        // first; in the grid's own columns it would be 8. A column added before State in the
        // statement shifts it. The text must equal the literal in the CASE, or no row is coloured.
        if (ds.ViewValue(viewRow, 9).toString() != QStringLiteral("ارسال کامل"))
            return false;
        background = QColor(198, 239, 206);
        text = QColor(0, 97, 0);
        return true;
    });
    G_Lines->SetDataSet(&MsLines);
    G_Lines->SetColumns({{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 60, true, true},
                         {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 130, true, true},
                         {QStringLiteral("K_Qty1"), QStringLiteral("تعداد"), 60, true, true},
                         {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 90, true, true}});
    G_Ersal->SetDataSet(&MsErsal);
    G_Ersal->SetColumns({{QStringLiteral("Id_Ersal"), QStringLiteral("ش.ارسال"), 60, true, true},
                         {QStringLiteral("Ersal_ShDate"), QStringLiteral(" تاريخ ارسال"), 85, true, true},
                         {QStringLiteral("DriverName"), QStringLiteral("نام راننده"), 120, true, true}});
    G_ErsalLines->SetDataSet(&MsErsalLines);
    G_ErsalLines->SetColumns({{QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 90, true, true},
                              {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 120, true, true},
                              {QStringLiteral("K_Qty1"), QStringLiteral("تعداد ارسال شده"), 100, true, true}});

    (nameFilter_ = new TPatternBox(E_Name, cxGrid1, this))->SetTarget(&MsHavale, QStringLiteral("G_Name"));
    ui::ChainDateRange(E_AzDate, E_TaDate, [this] { ApplyDates(); });
    connect(B_Apply, &QPushButton::clicked, this, &TFListHavale::ApplyDates);
    connect(B_Report, &QPushButton::clicked, this, &TFListHavale::PrintReport);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    // Both signals are needed: one for the cursor moving to another note, the other for the rows
    // being replaced. The shipments query is wired the same way, so each level refreshes the one
    // below it.
    connect(&MsHavale, &db::DataSet::CurrentChanged, this, &TFListHavale::followNote);
    connect(&MsHavale, &db::DataSet::Reset, this, &TFListHavale::followNote);
    connect(&MsErsal, &db::DataSet::CurrentChanged, this, &TFListHavale::followShipment);
    connect(&MsErsal, &db::DataSet::Reset, this, &TFListHavale::followShipment);
    changes::Watch(this, {QStringLiteral("H_Ghabz_Ersal"), QStringLiteral("H_Ghabz")}, [this](const QString&) {
        // The note's id is copied before ApplyDates closes the query, and the cursor is put back
        // on that note afterwards. Without this, every shipment issued or deleted would lose the
        // user's place in the list.
        const QVariant note = MsHavale.Active() && !MsHavale.IsEmpty() ? MsHavale.FieldByName(u"Id_Ghabz").Value() : QVariant();
        ApplyDates();
        if (note.isValid())
            MsHavale.Locate(u"Id_Ghabz", note);
    });
    // NewShipment shows the dialog through this callable, so the way it is shown can be replaced
    // without touching the loop there. True means the dialog was accepted.
    ShowDialog = [](TFHavaleErsal_NE& d) { return ui::ExecModal(d) == QDialog::Accepted; };

    // The range starts as the working year held in FDM0. Each end falls back to today on its own
    // if FDM0 is absent or that date is not valid.
    const QDate from = FDM0 && FDM0->BeginYearDate.isValid() ? FDM0->BeginYearDate.date() : sys::Clock::Today();
    const QDate to = FDM0 && FDM0->EndYearDate.isValid() ? FDM0->EndYearDate.date() : sys::Clock::Today();
    E_AzDate->SetDate(DateToFarsiStr(from));
    E_TaDate->SetDate(DateToFarsiStr(to));
    resize(1180, 640);
}

void TFListHavale::FormShow()
{
    cxGrid1->RestoreLayout();
    ApplyDates();
    cxGrid1->setFocus();
}

// Loads the notes of the date range. An invalid date stops it before anything is closed, so the
// former list stays on the screen and the focus goes to the box at fault.
void TFListHavale::ApplyDates()
{
    if (!E_AzDate->IsValid()) {
        ShowMsg(QStringLiteral("تاريخ شروع را درست وارد کنيد"));
        E_AzDate->setFocus();
        return;
    }
    if (!E_TaDate->IsValid()) {
        ShowMsg(QStringLiteral("تاريخ نهايي را درست وارد کنيد"));
        E_TaDate->setFocus();
        return;
    }
    TryDatabase(objectName(), {}, [this] {
        MsHavale.Close();
        // Both bounds are midnights, the upper one a day later. For the 20th to the 21st the query
        // takes everything from the 20th 00:00 up to, but not including, the 22nd 00:00, so a note
        // of the 21st at 15:30 is in.
        BindParams(MsHavale, {{"AzDate", QDateTime(FarsiStrToDate(E_AzDate->text()), QTime(0, 0))},
                              {"TaDate", QDateTime(FarsiStrToDate(E_TaDate->text()).addDays(1), QTime(0, 0))}});
        MsHavale.Open();
    });
    // The name search is applied again to the fresh rows before the lower lists follow, so they
    // match the row that is current under the filter. followNote also runs when the query failed,
    // which clears the lower lists instead of leaving another note's data there.
    nameFilter_->Apply();
    followNote();
}

void TFListHavale::followNote()
{
    const bool has = MsHavale.Active() && !MsHavale.IsEmpty();
    // With no current note, 0 is bound in place of an id. The queries are still reopened, so the
    // old lines and shipments disappear.
    const QVariant id = has ? MsHavale.FieldByName(u"Id_Ghabz").Value() : QVariant(0);
    TryDatabase(objectName(), {}, [&] {
        for (db::Query* q : {&MsLines, &MsErsal}) {
            q->Close();
            q->ParamByName(u"Id").SetValue(id);
            q->Open();
        }
    });
    // Runs last because it reads the current row of MsErsal, which has just been reopened.
    followShipment();
}

void TFListHavale::followShipment()
{
    const bool has = MsErsal.Active() && !MsErsal.IsEmpty();
    // Without a shipment each label gets an empty string, so the driver and vehicle of the
    // shipment shown before do not linger.
    const auto field = [&](const char16_t* f) { return has ? MsErsal.FieldByName(f).AsString() : QString(); };
    L_CarName->setText(field(u"CarName"));
    L_CarNu->setText(field(u"CarNu"));
    L_Note->setText(field(u"Note"));
    L_DriverTel->setText(field(u"Extra1"));
    L_Driver->setText(field(u"DriverName"));
    L_BarName->setText(field(u"Extra2"));
    TryDatabase(objectName(), {}, [&] {
        MsErsalLines.Close();
        BindParams(MsErsalLines, {{"Id", has ? MsErsal.FieldByName(u"Id_Ersal").Value() : QVariant(0)}});
        MsErsalLines.Open();
    });
}

// Issues a shipment for the current note: access first, then whether anything is left to send,
// then the dialog until it succeeds or is cancelled.
void TFListHavale::NewShipment()
{
    if (!UserAccess.F_SendHavaleh.Has(FA_New)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!MsHavale.Active() || MsHavale.IsEmpty())
        return;
    const int id = MsHavale.FieldByName(u"Id_Ghabz").AsInteger();
    // The database is asked again instead of trusting the State column, which is only as fresh as
    // the last load. A failed query returns at once; otherwise left would still be false and the
    // user would be told that everything had been sent.
    bool left = false;
    if (!TryDatabase(objectName(), {}, [&] {
            left = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Havaleh_NotSendItem($1))"),
                                                    {id})
                       .toBool();
        }))
        return;
    if (!left) {
        ShowMsg(QStringLiteral("تمامي کالاهاي اين حواله ارسال شده اند."));
        return;
    }
    TFHavaleErsal_NE dlg(id, this);
    // A refused or failed shipment shows the dialog again as it was, its remainders read anew.
    while (ShowDialog(dlg)) {
        // On success the code returned is the new shipment's number. On failure the loop goes
        // round with the same dialog object, so the boxes and the chosen rows survive; it ends
        // when the dialog is no longer accepted.
        const TOpResult r = RunOperation(kNewSendGhabz, dlg.ShipmentRecord(), objectName());
        if (r.Ok()) {
            ShowMsg(QStringLiteral("عمل ارسال کالا با شماره ") + QString::number(r.code) + QStringLiteral(" ثبت گرديد"));
            return;
        }
        dlg.Reload();
    }
}

void TFListHavale::DeleteShipment()
{
    if (!UserAccess.F_SendHavaleh.Has(FA_Del)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    if (!MsErsal.Active() || MsErsal.IsEmpty())
        return;
    const int r = AskMsg(QStringLiteral("آيا مطمئن به حذف هستيد؟"), mtConfirmation, {mbYes, mbNo, mbCancel});
    if (r == mrNo || r == mrCancel)
        return;
    // Nothing is reloaded here. The operation names H_Ghabz_Ersal as changed, and the watch set up
    // in the constructor reads the list again and returns to the same note.
    TRecord rec;
    rec.Set(QStringLiteral("Id_Ersal"), MsErsal.FieldByName(u"Id_Ersal").Value());
    if (RunOperation(kDelSendGhabz, rec, objectName()).Ok())
        ShowMsg(kDelSendGhabz.done);
}

// The common path of both printouts: pick a report of the group, load it, set its variables, show
// it. No report picked, or one that fails to load, ends it quietly. The variables are a callback
// because they must be set after the load and before the report is shown, on the report object
// that FDM1 shares.
void TFListHavale::printGroup(const QString& group, const std::function<void()>& variables)
{
    const QString name = FDM1->CreateSelectReport(group);
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    TryDatabase(objectName(), QStringLiteral("خطا در چاپ\rPrint Error"), [&] {
        FDM1->frxReport1.SetConnection(&FDM1->MSConnection1);
        variables();
        FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
    });
}

void TFListHavale::PrintShipment()
{
    if (!MsErsal.Active() || MsErsal.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    // The id is taken before the report is chosen and captured by value. It is the dispatch note's
    // id, read from the current shipment's row.
    const int note = MsErsal.FieldByName(u"Id_Havaleh").AsInteger();
    printGroup(QStringLiteral("ersal_havale"), [note] { FDM1->frxReport1.SetVariable(QStringLiteral("Idghabz"), note); });
}

void TFListHavale::PrintReport()
{
    if (!MsHavale.Active() || MsHavale.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    // The report gets the last day itself, not the day after as the list query does, so it has to
    // include that day on its own.
    const QString from = WholeFarsiDate(E_AzDate->text()), to = WholeFarsiDate(E_TaDate->text());
    printGroup(QStringLiteral("GHabz_Ersal"), [from, to] {
        FDM1->frxReport1.SetVariable(QStringLiteral("AzDate"), from);
        FDM1->frxReport1.SetVariable(QStringLiteral("TaDate"), to);
    });
}

// A key handled here is accepted, so it does not travel on to a parent. Any other goes to the base
// class and returns early, leaving it to that class whether the event counts as handled.
void TFListHavale::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_F2) {
        NewShipment();
    } else if (e->key() == Qt::Key_F3) {
        DeleteShipment();
    } else if (ctrl && e->key() == Qt::Key_P) {
        PrintShipment();
    } else if (e->key() == Qt::Key_Escape) {
        CloseScreen();
    } else {
        TQxForm::keyPressEvent(e);
        return;
    }
    e->accept();
}

// One call makes all the shipment screens known: the list under its class name, then those of the
// transport and goods check units through their own functions.
void RegisterShipmentScreens()
{
    RegisterScreen<TFListHavale>(QStringLiteral("TFListHavale"));
    RegisterTransportationScreens();
    RegisterCheckHavaleScreens();
}

/*
 * Checks the goods of an open dispatch note by scanning them, then issues one shipment for the
 * whole note. A note is loaded by number into Lines; while Checking is on, scans and the buttons
 * shift quantity within a line from K_Num (still to check) to Matched (checked), the two adding up
 * to K_Qty1. Goods that are not on the note collect in NotFound. The three grids are only views:
 * showLists refills their tables from Lines and NotFound after a change. EndCheck opens the
 * shipment panel once nothing is left over, Issue writes the shipment, and Reset makes the screen
 * ready for the next note.
 */
#include "warehouse/shipments/UCheckHavaleKala.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScaleBarcode.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Placement.h"
#include "warehouse/shipments/UListHavale.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dispatch notes open for checking: numbered, of a sale or without invoice, no shipment yet.
const char* const kOpenNotes = "h.NuGhabz > 0 AND h.Type_ghabz = 1 AND h.GH_Kind IN (1, 7) "
                               "AND NOT EXISTS (SELECT 1 FROM dbo.H_Ghabz_Ersal e WHERE e.Id_Havaleh = h.Id_Ghabz)";

// Refills one of the two line tables. The left list takes every line with what is still to check,
// so a finished line stays there at 0; the checked list takes the lines with HasMatch and shows
// Matched in the same K_Num column. The values go in by position, so their order must be that of
// the fields in defineLines.
void fillTable(db::MemTable& t, const QList<TFCheckHavaleKala::Line>& lines, bool matched)
{
    t.SetFiltered(false);
    t.EmptyTable();
    for (const auto& l : lines)
        if (!matched || l.HasMatch)
            t.AppendRecord({l.DRowID, l.K_Code, l.A_Code, l.K_Name, l.A_Name, (matched ? l.Matched : l.K_Num).ToValue(), l.Point});
}

// Both line tables get the same fields, which lets one column list serve both grids. DRowID is the
// key that leads from a grid row back to its Line.
void defineLines(db::MemTable& t)
{
    t.AddField(QStringLiteral("DRowID"), db::FieldKind::LargeInt);
    t.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("A_Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
    t.AddField(QStringLiteral("A_Name"), db::FieldKind::String);
    t.AddField(QStringLiteral("K_Num"), db::FieldKind::Numeric);
    t.AddField(QStringLiteral("Point_Flag"), db::FieldKind::Boolean);
    t.CreateTable();
}

} // namespace

// Builds the whole screen in code. The tables are created before the grids are attached to them,
// and setChecking(false) comes last because it touches widgets made along the way.
TFCheckHavaleKala::TFCheckHavaleKala(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FCheckHavaleKala"));
    setWindowTitle(QStringLiteral("بررسی کالا و صدور خروجی"));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    E_Number = ui::Named(new QLineEdit(this), "E_Number");
    E_Number->setMaximumWidth(120);
    top->addWidget(new QLabel(QStringLiteral("شماره قبض :"), this));
    top->addWidget(E_Number);
    // Without a focus policy a click leaves the keyboard focus where it was, so scanning can go on
    // after a button is used and F3 can still tell whether the not-found grid has the focus. With
    // autoDefault off, Enter in a field does not also press a button when the form is a dialog.
    const auto nav = [this](const char* text, const char* name) {
        auto* b = ui::Named(new QPushButton(QString::fromUtf8(text), this), name);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    B_First = nav("اولين", "B_First");
    B_Prior = nav("قبلي", "B_Prior");
    B_Next = nav("بعدي", "B_Next");
    B_Last = nav("آخرين", "B_Last");
    for (QPushButton* b : {B_First, B_Prior, B_Next, B_Last})
        top->addWidget(b);
    top->addSpacing(16);
    const auto value = [this](const char* name) {
        auto* l = ui::Named(new QLabel(this), name);
        l->setMinimumWidth(90);
        // Next to its caption whatever the text's direction (digits and Latin codes too).
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        return l;
    };
    top->addWidget(new QLabel(QStringLiteral("نام شخص :"), this));
    top->addWidget(L_Name = value("L_Name"), 1);
    top->addWidget(new QLabel(QStringLiteral("تعداد اقلام :"), this));
    top->addWidget(L_Items = value("L_Items"));
    top->addWidget(L_Date = value("L_Date"));
    root->addLayout(top);
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("شرح قبض :"), this));
    second->addWidget(L_Note = value("L_Note"), 1);
    B_Start = nav("شروع فرآیند  F2", "B_Start");
    second->addWidget(B_Start);
    root->addLayout(second);
    auto* scan = new QHBoxLayout;
    scan->addWidget(new QLabel(QStringLiteral("جستجوي کالا :"), this));
    E_Scan = ui::Named(new ui::LatinEdit(this, 100), "E_Scan");
    scan->addWidget(E_Scan, 1);
    root->addLayout(scan);

    defineLines(TmpHavaleKala);
    defineLines(TmpSelectKala);
    MsNotFound.AddField(QStringLiteral("Code"), db::FieldKind::String);
    MsNotFound.AddField(QStringLiteral("K_Name"), db::FieldKind::String);
    MsNotFound.CreateTable();

    const QList<grid::GridColumn> lineColumns = {{QStringLiteral("K_Num"), QStringLiteral("تعداد"), 70, true, true},
                                                 {QStringLiteral("K_Name"), QStringLiteral("نام کالا"), 200, true, true},
                                                 {QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 90, false, true},
                                                 {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 110, false, true}};
    // The grid pointer comes in by reference, so the member itself is set here. Editing in the
    // cells is off because the tables are rebuilt from Lines: a value typed into a cell would be
    // lost at the next showLists.
    const auto list = [this](const QString& title, grid::GridView*& g, const char* name, db::DataSet& ds,
                             const QList<grid::GridColumn>& columns, const QList<QPushButton*>& buttons) {
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        g = ui::Named(new grid::GridView(box), name);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->SetDataSet(&ds);
        g->SetColumns(columns);
        v->addWidget(g, 1);
        auto* b = new QHBoxLayout;
        for (QPushButton* x : buttons)
            b->addWidget(x);
        v->addLayout(b);
        return box;
    };
    B_Transfer = nav("انتقال", "B_Transfer");
    B_Decrease = nav("-", "B_Decrease");
    B_Increase = nav("+", "B_Increase");
    B_DelSelect = nav("حذف ", "B_DelSelect");
    B_EditSelect = nav("اصلاح", "B_EditSelect");
    B_DelNotFound = nav("حذف  کد انتخاب شده", "B_DelNotFound");
    B_DelAllNotFound = nav("حذف تمام کالاهای یافت نشده", "B_DelAllNotFound");
    B_Decrease->setToolTip(QStringLiteral("کاهش"));
    B_Increase->setToolTip(QStringLiteral("افزایش"));
    auto* lists = new QHBoxLayout;
    lists->addWidget(list(QStringLiteral("کالاهای حواله"), G_Havale, "G_Havale", TmpHavaleKala, lineColumns, {B_Transfer}), 1);
    lists->addWidget(list(QStringLiteral("کالاهای بررسی شده"), G_Select, "G_Select", TmpSelectKala, lineColumns,
                          {B_Decrease, B_Increase, B_DelSelect, B_EditSelect}),
                     1);
    lists->addWidget(list(QStringLiteral("کالاهای یافت نشده"), G_NotFound, "G_NotFound", MsNotFound,
                          {{QStringLiteral("Code"), QStringLiteral("        کد کالا                                        "), 140,
                            true, true},
                           {QStringLiteral("K_Name"), QStringLiteral("نام کالا"), 160, true, true}},
                          {B_DelNotFound, B_DelAllNotFound}),
                     1);
    root->addLayout(lists, 1);
    auto* bottom = new QHBoxLayout;
    B_Confirm = nav("تاييد Ctrl+S", "B_Confirm");
    B_Back = nav("Esc  بازگشت", "B_Back");
    bottom->addStretch();
    bottom->addWidget(B_Confirm);
    bottom->addWidget(B_Back);
    root->addLayout(bottom);

    // The shipment panel, over the disabled screen.
    Pn_Send = ui::Named(new QFrame(this), "Pn_Send");
    // The panel is in no layout, so its size is fixed below and EndCheck and resizeEvent centre
    // it. It needs a filled background because the lists lie behind it.
    Pn_Send->setFrameShape(QFrame::Box);
    Pn_Send->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(Pn_Send);
    auto* title = new QLabel(QStringLiteral("مشخصات ارسال"), Pn_Send);
    QFont strong = title->font();
    strong.setBold(true);
    title->setFont(strong);
    title->setAlignment(Qt::AlignCenter);
    pv->addWidget(title);
    auto* form = new QFormLayout;
    E_date = ui::Named(new ui::SolarDateEdit(Pn_Send, ui::SolarDateEdit::Entry::MonthAndDay), "E_date");
    form->addRow(QStringLiteral("تاريخ ارسال :"), E_date);
    const auto field = [&](const QString& caption, const char* name, int length) {
        auto* e = ui::Named(new QLineEdit(Pn_Send), name);
        e->setMaxLength(length);
        form->addRow(caption, e);
        return e;
    };
    edtNuBarName = field(QStringLiteral("شماره بارنامه :"), "edtNuBarName", 100);
    E_Driver = field(QStringLiteral("نام راننده :"), "E_Driver", 100);
    edtDriverTel = field(QStringLiteral("تلفن راننده :"), "edtDriverTel", 100);
    E_CarName = field(QStringLiteral("نام ماشين :"), "E_CarName", 100);
    E_CarNu = field(QStringLiteral("شماره ماشين:"), "E_CarNu", 50);
    edtBaskool = field(QStringLiteral("قبض باسکول :"), "edtBaskool", 50);
    edtOther = field(QStringLiteral("سایر مشخصات :"), "edtOther", 250);
    E_Desc = field(QStringLiteral("شرح ارسال :"), "E_Desc", 250);
    pv->addLayout(form);
    auto* pb = new QHBoxLayout;
    B_Issue = ui::Named(new QPushButton(QStringLiteral("صدور حواله ارسال"), Pn_Send), "B_Issue");
    B_PanelBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), Pn_Send), "B_PanelBack");
    B_Issue->setAutoDefault(false);
    B_PanelBack->setAutoDefault(false);
    pb->addStretch();
    pb->addWidget(B_Issue);
    pb->addWidget(B_PanelBack);
    pv->addLayout(pb);
    Pn_Send->resize(420, 380);
    Pn_Send->hide();
    // Enter moves through the panel's fields; in the last one it issues.
    const QList<QLineEdit*> order = {E_date, edtNuBarName, E_Driver, edtDriverTel, E_CarName, E_CarNu, edtBaskool, edtOther, E_Desc};
    // Each field but the last hands the focus to the next one; the last, E_Desc, is connected to
    // Issue instead.
    for (int i = 0; i + 1 < order.size(); ++i)
        connect(order[i], &QLineEdit::returnPressed, order[i + 1], [next = order[i + 1]] { next->setFocus(); });
    connect(E_Desc, &QLineEdit::returnPressed, this, &TFCheckHavaleKala::Issue);

    connect(E_Number, &QLineEdit::returnPressed, this, &TFCheckHavaleKala::LoadNumber);
    connect(B_First, &QPushButton::clicked, this, [this] { Navigate(0); });
    connect(B_Prior, &QPushButton::clicked, this, [this] { Navigate(1); });
    connect(B_Next, &QPushButton::clicked, this, [this] { Navigate(2); });
    connect(B_Last, &QPushButton::clicked, this, [this] { Navigate(3); });
    connect(B_Start, &QPushButton::clicked, this, &TFCheckHavaleKala::Start);
    connect(E_Scan, &QLineEdit::returnPressed, this, &TFCheckHavaleKala::Scan);
    connect(B_Transfer, &QPushButton::clicked, this, &TFCheckHavaleKala::Transfer);
    connect(G_Havale, &QAbstractItemView::doubleClicked, this, &TFCheckHavaleKala::Transfer);
    connect(B_Increase, &QPushButton::clicked, this, &TFCheckHavaleKala::Increase);
    connect(B_Decrease, &QPushButton::clicked, this, &TFCheckHavaleKala::Decrease);
    connect(B_DelSelect, &QPushButton::clicked, this, &TFCheckHavaleKala::DeleteSelected);
    connect(B_EditSelect, &QPushButton::clicked, this, &TFCheckHavaleKala::EditSelected);
    connect(B_DelNotFound, &QPushButton::clicked, this, [this] { DeleteNotFound(false); });
    connect(B_DelAllNotFound, &QPushButton::clicked, this, [this] { DeleteNotFound(true); });
    connect(B_Confirm, &QPushButton::clicked, this, &TFCheckHavaleKala::EndCheck);
    connect(B_Back, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(B_Issue, &QPushButton::clicked, this, &TFCheckHavaleKala::Issue);
    connect(B_PanelBack, &QPushButton::clicked, this, &TFCheckHavaleKala::HidePanel);
    // The screen opens with scanning off and the note's number open for typing.
    setChecking(false);
    resize(1100, 640);
}

// Switches between choosing a note and checking it. The number and the navigation are locked
// during a check, since loading another note would replace Lines and lose the quantities already
// matched.
void TFCheckHavaleKala::setChecking(bool on)
{
    Checking = on;
    E_Scan->setEnabled(on);
    B_Transfer->setEnabled(on);
    E_Number->setEnabled(!on);
    for (QPushButton* b : {B_First, B_Prior, B_Next, B_Last})
        b->setEnabled(!on);
}

// The numbers of the open notes, ascending, which Navigate relies on for the previous and the next
// one. With no open note string_agg gives NULL, which becomes an empty text and so an empty list;
// a failed query gives an empty list too.
QList<int> TFCheckHavaleKala::openNotes()
{
    QList<int> numbers;
    TryDatabase(objectName(), {}, [&] {
        const QString list = FDM1->MSConnection1
                                 .ExecuteValue(QStringLiteral("SELECT string_agg(h.NuGhabz::text, ',' ORDER BY h.NuGhabz) "
                                                              "FROM dbo.H_Ghabz h WHERE ") + QLatin1String(kOpenNotes), {})
                                 .toString();
        for (const QString& n : list.split(u',', Qt::SkipEmptyParts))
            numbers << n.toInt();
    });
    return numbers;
}

// Enter in the number box, also called by Navigate. Does nothing during a check.
void TFCheckHavaleKala::LoadNumber()
{
    if (Checking)
        return;
    // The old note is dropped before the text is examined, so a bad number or a failed read leaves
    // empty lists and not the lines of the previous note under a new number.
    Lines.clear();
    NoteId = 0;
    const QString t = E_Number->text().trimmed();
    if (t.isEmpty()) {
        showLists();
        return;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) {
        ShowMsg(QStringLiteral("در ورود داده دقت نمایید"));
    } else if (n <= 0) {
        ShowMsg(QStringLiteral("قبض انبار نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"));
        E_Number->clear();
    } else {
        loadNote(n);
    }
    showLists();
    E_Number->setFocus();
}

// Reads header and lines in one query, so the header's columns repeat on each row and are taken
// from the first. The filter for open notes is part of it: a note that already has a shipment, or
// has no lines, comes back empty and gets the same message as an unknown number.
void TFCheckHavaleKala::loadNote(int number)
{
    db::Query q;
    const bool read = TryDatabase(objectName(), {}, [&] {
        q.SetConnection(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT h.Id_Ghabz, h.Items, h.Note, h.HG_ShDate, ac.Acc_Name, d.RowID, d.A_Code, a.A_Name, "
                                "d.K_Code, k.K_Name1, d.K_Qty1, coalesce(k.Point_Flag, false) AS Point_Flag "
                                "FROM dbo.H_Ghabz h LEFT JOIN dbo.Accounting_Code ac ON ac.Acc_Code = h.Taraf_AccCode "
                                "JOIN dbo.D_Havaleh d ON d.Id_Havaleh = h.Id_Ghabz JOIN dbo.KalaId k ON k.K_Code = d.K_Code "
                                "LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE h.NuGhabz = :Nu AND ") +
                 QLatin1String(kOpenNotes) + QStringLiteral(" ORDER BY d.RowID"));
        BindParams(q, {{"Nu", number}});
        q.Open();
    });
    if (!read)
        return;
    if (q.IsEmpty()) {
        L_Note->clear();
        L_Items->clear();
        L_Name->clear();
        L_Date->clear();
        ShowMsg(QStringLiteral(" با اين شماره ثبت نگرديده است. لطفا") + u'"' + QStringLiteral(" شماره ديگري وارد نماييد"));
        E_Number->selectAll();
        return;
    }
    // Set only after rows were found; Issue passes it on as the note to ship.
    NoteId = q.FieldByName(u"Id_Ghabz").AsInteger();
    L_Note->setText(q.FieldByName(u"Note").AsString());
    L_Items->setText(q.FieldByName(u"Items").AsString());
    L_Name->setText(q.FieldByName(u"Acc_Name").AsString().trimmed());
    L_Date->setText(q.FieldByName(u"HG_ShDate").AsString());
    qint64 n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        Line l;
        // Numbered from 1 within the note. showLists uses 0 for "no current row", so 0 must not
        // become the key of a line.
        l.DRowID = ++n;
        l.RowID = q.FieldByName(u"RowID").AsLargeInt();
        l.K_Code = q.FieldByName(u"K_Code").AsString();
        l.A_Code = q.FieldByName(u"A_Code").AsString();
        l.K_Name = q.FieldByName(u"K_Name1").AsString();
        l.A_Name = q.FieldByName(u"A_Name").AsString();
        l.Point = q.FieldByName(u"Point_Flag").AsBoolean();
        // K_Qty1 keeps the note's quantity unchanged, while K_Num starts equal to it and goes down
        // as goods are matched.
        l.K_Qty1 = l.K_Num = Quantity::FromValue(q.FieldByName(u"K_Qty1").Value());
        Lines << l;
    }
}

// Steps through the open notes: 0 first, 1 previous, 2 next, otherwise last. The list is read
// again on each step, so a note shipped in the meantime is no longer offered.
void TFCheckHavaleKala::Navigate(int section)
{
    if (Checking)
        return;
    const QList<int> notes = openNotes();
    if (notes.isEmpty())
        return;
    bool ok = false;
    const int typed = E_Number->text().trimmed().toInt(&ok);
    // A number that is not in the list gives -1, from which previous and next both go to the first
    // note. With the notes 12, 15 and 20, next from 15 gives 20, next from 20 stays there, and
    // next from a typed 13 gives 12.
    int at = ok ? int(notes.indexOf(typed)) : -1;
    switch (section) {
    case 0: at = 0; break;
    case 1: at = at < 0 ? 0 : qMax(0, at - 1); break;
    case 2: at = at < 0 ? 0 : qMin(int(notes.size()) - 1, at + 1); break;
    default: at = int(notes.size()) - 1; break;
    }
    E_Number->setText(QString::number(notes[at]));
    LoadNumber();
}

// F2 or the button. A check needs loaded lines; a second start during a check is ignored, so it
// cannot disturb the quantities.
void TFCheckHavaleKala::Start()
{
    if (Lines.isEmpty() || Checking)
        return;
    setChecking(true);
    E_Scan->setFocus();
}

// Returns a pointer into Lines, valid only until Lines is cleared or loaded again. Refilling the
// tables does not affect it.
TFCheckHavaleKala::Line* TFCheckHavaleKala::lineOf(qint64 drowid)
{
    for (Line& l : Lines)
        if (l.DRowID == drowid)
            return &l;
    return nullptr;
}

// The line behind the current row of the checked list, or null when that list is empty; the
// buttons of that list start from here.
TFCheckHavaleKala::Line* TFCheckHavaleKala::currentMatched()
{
    if (!TmpSelectKala.Active() || TmpSelectKala.IsEmpty())
        return nullptr;
    return lineOf(TmpSelectKala.FieldByName(u"DRowID").AsLargeInt());
}

// Moves q from open to checked, keeping Matched + K_Num equal to K_Qty1. There is no upper limit:
// on a line of 3, a fourth scan of one unit gives Matched 4 and K_Num -1, which stays visible in
// the left list and keeps EndCheck from going on until it is corrected.
void TFCheckHavaleKala::move(Line& l, Quantity q)
{
    l.Matched += q;
    l.HasMatch = true;
    l.K_Num -= q;
    showLists();
    E_Scan->clear();
    E_Scan->setFocus();
}

// Enter in the search box: resolves the text to a goods code, then to a line of the note. An
// ordinary code counts as one unit.
void TFCheckHavaleKala::Scan()
{
    if (!Checking)
        return;
    KalaIsBAB = false;
    FindID = -1;
    FindCode.clear();
    const QString typed = E_Scan->text();
    QString s = typed;
    Quantity q(1);
    const TScaleBarcodeLayout layout = SessionScaleBarcodeLayout();
    // A scale barcode carries both the goods code and the weight, so the code replaces the search
    // text and the weight, rounded to 4 decimals, replaces the quantity of 1. A candidate that
    // does not decode is looked up as an ordinary code.
    if (IsScaleBarcodeCandidate(typed, layout)) {
        if (const auto b = DecodeScaleBarcode(typed, layout)) {
            KalaIsBAB = true;
            s = b->KCode;
            q = Quantity::FromString(b->Weight.ToString()).Rounded(4);
        }
    }
    s = s.trimmed();
    QString code, name;
    TryDatabase(objectName(), {}, [&] {
        db::Query k;
        k.SetConnection(&FDM1->MSConnection1);
        // The text may match several goods through different columns; the CASE ranks them:
        // Barcode, K_CodeUser, K_CodeFani, then K_Code. If it is the barcode of one item and the
        // K_Code of another, the barcode wins, and equal ranks go to the lowest K_Code. A text
        // that CodeForm turns into an empty one matches nothing.
        k.SetSQL(QStringLiteral(
            "SELECT K_Code, K_Name1 FROM (SELECT k.K_Code, k.K_Name1, CASE WHEN k.Barcode = c.s THEN 1 WHEN k.K_CodeUser = c.s "
            "THEN 2 WHEN k.K_CodeFani = c.s THEN 3 ELSE 4 END AS o FROM dbo.KalaId k, (SELECT dbo.CodeForm(:S) AS s) c "
            "WHERE c.s <> '' AND (k.Barcode = c.s OR k.K_CodeUser = c.s OR k.K_CodeFani = c.s OR k.K_Code = c.s)) x "
            "ORDER BY o, K_Code LIMIT 1"));
        BindParams(k, {{"S", s}});
        k.Open();
        if (!k.IsEmpty()) {
            code = k.FieldByName(u"K_Code").AsString();
            name = k.FieldByName(u"K_Name1").AsString();
        }
    });
    // Without a goods code there is nothing to list, so the text stays in the box for correction
    // and NotFound is not touched.
    if (code.isEmpty()) {
        ShowMsg(QStringLiteral("کد وارد شده صحیح نمی باشد "));
        return;
    }
    Line* found = nullptr;
    for (Line& l : Lines)
        if (l.K_Code == code) {
            found = &l;
            break;
        }
    // The goods exist but are not on this note. The entry keeps the text as typed, for a scale
    // barcode the whole barcode, and blocks EndCheck until it is deleted.
    if (!found) {
        NotFound << std::pair{typed, name};
        showLists();
        E_Scan->clear();
        E_Scan->setFocus();
        return;
    }
    FindID = found->DRowID;
    FindCode = code;
    move(*found, q);
}

// Moves all that is still open on the current line. After too many scans this also settles the
// line: with Matched 4 and K_Num -1 it adds -1 and leaves 3 and 0. move takes its quantity by
// value, which matters here because the argument is the very K_Num it changes.
void TFCheckHavaleKala::Transfer()
{
    if (!Checking || !TmpHavaleKala.Active() || TmpHavaleKala.IsEmpty())
        return;
    if (Line* l = lineOf(TmpHavaleKala.FieldByName(u"DRowID").AsLargeInt()))
        move(*l, l->K_Num);
}

// One more unit on a line that already has a checked quantity. Like a scan, it can take K_Num
// below 0.
void TFCheckHavaleKala::Increase()
{
    Line* l = currentMatched();
    if (!l || l->Matched == Quantity())
        return;
    l->K_Num -= Quantity(1);
    l->Matched += Quantity(1);
    showLists();
}

// Takes one unit back, or the rest when less than one is left: 2.5 becomes 1.5, while 0.4 becomes
// 0 and returns only 0.4 to K_Num.
void TFCheckHavaleKala::Decrease()
{
    Line* l = currentMatched();
    if (!l || l->Matched == Quantity())
        return;
    const Quantity back = l->Matched < Quantity(1) ? l->Matched : Quantity(1);
    l->K_Num += back;
    if (l->Matched > Quantity(1)) {
        l->Matched -= Quantity(1);
    } else {
        // Also reached at exactly 1. Clearing HasMatch takes the line out of the checked list, so
        // no row with 0 remains there.
        l->Matched = Quantity();
        l->HasMatch = false;
    }
    showLists();
}

// Returns the whole checked quantity to the open side after a question. The line itself stays on
// the note: with 4 of 10 checked, K_Num goes from 6 back to 10.
void TFCheckHavaleKala::DeleteSelected()
{
    Line* l = currentMatched();
    if (!l)
        return;
    if (AskMsg(QStringLiteral("آیا مطمئن به حذف هستید؟"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    l->K_Num += l->Matched;
    l->Matched = Quantity();
    l->HasMatch = false;
    showLists();
}

void TFCheckHavaleKala::EditSelected()
{
    Line* l = currentMatched();
    if (!l)
        return;
    double v = 0;
    // Point decides the entry: goods with it take 3 decimals from 0.001 up, the others whole
    // numbers from 1. Zero cannot be entered; DeleteSelected is the way to remove a match.
    if (!InputQueryFloat(font(), QStringLiteral("ورود تعداد"), QStringLiteral("لطفا مقدار مورد نظر را وارد نمایید."), 0,
                         l->Point ? 3 : 0, l->Point ? 0.001 : 1, 2147483647.0, v))
        return;
    const Quantity n = Quantity::FromDouble(v).Rounded(l->Point ? 3 : 0);
    // K_Num must be adjusted while Matched still holds the old value. On a line of 10 with 4
    // checked, entering 7 gives 6 + (4 - 7) = 3 open, and then Matched becomes 7.
    l->K_Num += l->Matched - n;
    l->Matched = n;
    showLists();
}

// Deletes the current entry, or all of them, after one question.
void TFCheckHavaleKala::DeleteNotFound(bool all)
{
    if (NotFound.isEmpty())
        return;
    if (AskMsg(QStringLiteral("مطمئن به حذف مورد انتخاب شده هستید ؟"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (all) {
        NotFound.clear();
    } else {
        const QString code = MsNotFound.FieldByName(u"Code").AsString();
        const QString name = MsNotFound.FieldByName(u"K_Name").AsString();
        // The entry is found by its value, not by its position. A code scanned twice has two equal
        // entries, and one deletion removes just one of them.
        NotFound.removeOne(std::pair{code, name});
    }
    showLists();
}

// Opens the shipment panel only when every line is exactly matched and NotFound is empty. Too much
// blocks it as well as too little, since any K_Num other than 0 counts as open.
void TFCheckHavaleKala::EndCheck()
{
    if (!Checking)
        return;
    const bool open = std::any_of(Lines.cbegin(), Lines.cend(), [](const Line& l) { return l.K_Num != Quantity(); });
    if (open || !NotFound.isEmpty()) {
        ShowMsg(QStringLiteral("برای ادامه کار مغایرت ها را رفع نمایید"));
        return;
    }
    // Only direct children are disabled; what lies inside them follows its parent, and the panel,
    // a direct child itself, is left out so that its fields stay usable.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != Pn_Send)
            w->setEnabled(false);
    // Today is only a default: a valid date already entered survives going back to the check and
    // opening the panel again.
    if (E_date->text().trimmed().isEmpty() || !E_date->IsValid())
        E_date->SetDate(DateToFarsiStr(sys::Clock::Today()));
    ui::CentreInParent(Pn_Send);
    Pn_Send->show();
    Pn_Send->raise();
    E_date->setFocus();
}

// Back to the check with the quantities unchanged.
void TFCheckHavaleKala::HidePanel()
{
    Pn_Send->hide();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != Pn_Send)
            w->setEnabled(true);
    // The loop above enabled every direct child, including the number box and the navigation, so
    // the state of the check has to be applied again.
    setChecking(Checking);
    E_Scan->setFocus();
}

// One shipment of every line of the note at its full quantity. A refusal or a database
// error leaves the panel and the check as they are.
void TFCheckHavaleKala::Issue()
{
    if (!E_date->IsValid()) {
        ShowMsg(QStringLiteral("تاريخ ارسال را درست وارد نمائيد."));
        E_date->setFocus();
        return;
    }
    // The shipment takes K_Qty1, not Matched. EndCheck let the panel open only with every K_Num at
    // 0, so the two are equal here.
    QList<std::pair<qint64, Quantity>> lines;
    for (const Line& l : Lines)
        lines.append({l.RowID, l.K_Qty1});
    const TRecord r = ShipmentRecord(NoteId, {E_date, E_Driver, E_CarName, E_CarNu, E_Desc, edtBaskool, edtDriverTel, edtNuBarName, edtOther},
                                     lines);
    const TOpResult res = RunOperation(kNewSendGhabz, r, objectName());
    if (res.Ok())
        ShowMsg(QStringLiteral("عمل ارسال کالا با شماره ") + QString::number(res.code) + QStringLiteral(" ثبت گرديد"));
    else if (res.code == 0)
        return;  // a database error: shown and logged; the panel and the check stay
    // HidePanel must come first: it puts the focus in the scan box and restores the checking
    // state, and Reset then ends the check and moves the focus to the number box.
    HidePanel();
    Reset();
}

// Clears the panel, the header and both lists. setChecking(false) has to run before the focus is
// set, because the number box is disabled during a check and a disabled widget cannot take the
// focus.
void TFCheckHavaleKala::Reset()
{
    for (QLineEdit* e : {edtNuBarName, E_Driver, edtDriverTel, E_CarName, E_CarNu, edtBaskool, edtOther, E_Desc})
        e->clear();
    E_date->clear();
    E_Number->clear();
    L_Note->clear();
    L_Items->clear();
    L_Name->clear();
    L_Date->clear();
    Lines.clear();
    NotFound.clear();
    NoteId = 0;
    setChecking(false);
    showLists();
    E_Number->setFocus();
}

// Rebuilds the three tables from Lines and NotFound; whoever changes either must call it for the
// change to be seen.
void TFCheckHavaleKala::showLists()
{
    // The current rows are remembered by DRowID before the tables are emptied. Without that, each
    // change of a quantity would lose the user's place in the lists.
    const qint64 line = TmpHavaleKala.IsEmpty() ? 0 : TmpHavaleKala.FieldByName(u"DRowID").AsLargeInt();
    const qint64 matched = TmpSelectKala.IsEmpty() ? 0 : TmpSelectKala.FieldByName(u"DRowID").AsLargeInt();
    fillTable(TmpHavaleKala, Lines, false);
    fillTable(TmpSelectKala, Lines, true);
    MsNotFound.EmptyTable();
    for (const auto& [code, name] : NotFound)
        MsNotFound.AppendRecord({code, name});
    if (line)
        TmpHavaleKala.Locate(u"DRowID", line);
    if (FindID > 0 && TmpSelectKala.Locate(u"DRowID", FindID))
        ;
    else if (matched)
        TmpSelectKala.Locate(u"DRowID", matched);
}

// The order of the tests matters. Escape comes first and closes the panel before it can close the
// screen; with the panel open the other keys go to the base class, so F3, F4 or Ctrl+S cannot
// change the check behind it. F3 deletes from the list that has the focus: the not-found entry in
// that grid, otherwise the checked quantity.
void TFCheckHavaleKala::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_Escape) {
        Pn_Send->isVisible() ? HidePanel() : CloseScreen();
    } else if (Pn_Send->isVisible()) {
        TQxForm::keyPressEvent(e);
        return;
    } else if (e->key() == Qt::Key_F2) {
        Start();
    } else if (ctrl && e->key() == Qt::Key_S) {
        EndCheck();
    } else if (e->key() == Qt::Key_F3) {
        G_NotFound->hasFocus() ? DeleteNotFound(false) : DeleteSelected();
    } else if (e->key() == Qt::Key_F4) {
        EditSelected();
    } else {
        TQxForm::keyPressEvent(e);
        return;
    }
    e->accept();
}

// No layout moves the panel, so it is centred again whenever the screen changes size while it is
// open.
void TFCheckHavaleKala::resizeEvent(QResizeEvent* e)
{
    TQxForm::resizeEvent(e);
    if (Pn_Send->isVisible())
        ui::CentreInParent(Pn_Send);
}

void RegisterCheckHavaleScreens() { RegisterScreen<TFCheckHavaleKala>(QStringLiteral("TFCheckHavaleKala")); }

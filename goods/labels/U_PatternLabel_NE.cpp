/*
 * Runs the dialog in which a label pattern is put together, working on rows of dbo.TmpKalaBarcode
 * that carry the backend pid of the company connection. The constructor builds the widgets,
 * empties those rows and fills both lists. Adding, removing and loading write to the table and
 * then go through readLists, so the grids show what the database holds and not a copy in memory.
 * Validate checks the entries and asks the database for the number of lines, while Pattern gathers
 * only the name, choices and descriptions. Since the rows hang on the pid, all this needs the same
 * open connection throughout.
 */
#include "goods/labels/U_PatternLabel_NE.h"
#include "core/URecord.h"
#include "platform/db/StoredProc.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/GridCells.h"
#include "goods/labels/ULabelSheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("F_PatternLabel_NE");

// The goods the logged-in user may see (Users.Vi_Kala of VisKala: "ALL" or a list of codes).
const char* const kVisible =
    "dbo.IsVisible((SELECT dbo.UserKalaList(:ViKala)), k.K_Code)";

// The main Enter key and the keypad one have different codes in Qt; both count.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

QToolButton* filterButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = ui::Named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Pattern() returns exactly these six keys, so a name changed here must change there too. The two
// descriptions go through OrNull because they may be left empty while their check boxes are off.
const TOperation kNewPattern{
    .procedure = QStringLiteral("New_PatternLabel;1"),
    .args = {"Pat_Name", "Act_Name", "Act_DescT", "Act_DescB", OrNull("Pat_DescT"), OrNull("Pat_DescB")},
    .outcomes = {{1, "عمل ثبت با موفقيت انجام شد"}, {-1, "عمل ثبت با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل ثبت با مشكل مواجه شد"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Success is 100 here, not 1 as for kNewPattern, so the two outcome tables are not
// interchangeable.
const TOperation kDelPattern{
    .procedure = QStringLiteral("Del_ParrentLabel;1"),
    .args = {"Row"},
    .outcomes = {{100, "عمل حذف با موفقيت انجام شد"}, {-5, "عمل حذف  با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل حذف  با مشكل مواجه شد"),
    .error = kMsgDeleteFailed,
    .errorDetail = true,
};

// The order matters: the queries get their connection and SQL before the grids are bound to them,
// listBox fills in the filter widgets before they are connected, and Prepare comes after all that
// because it opens both queries.
TF_PatternLabel_NE::TF_PatternLabel_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("F_PatternLabel_NE"));
    setWindowTitle(QStringLiteral("ايجاد الگوي  چاپ باركد"));
    auto* root = new QVBoxLayout(this);

    // The name and the display choices.
    auto* head = new QGridLayout;
    E_PatName = ui::Named(new QLineEdit(this), "E_PatName");
    CH_Name = ui::Named(new QCheckBox(QStringLiteral("آيا نام و قيمت كالا در چاپ بــاركد نمايش داده شود ؟"), this), "CH_Name");
    CH_DescT = ui::Named(new QCheckBox(QStringLiteral("آيا توضيح بالاي برچسب نمايش داده شود ؟"), this), "CH_DescT");
    Ch_DescB = ui::Named(new QCheckBox(QStringLiteral("آيا توضيح پائين برچسب نمايش داده شود ؟"), this), "Ch_DescB");
    E_DescT = ui::Named(new QLineEdit(this), "E_DescT");
    E_DescB = ui::Named(new QLineEdit(this), "E_DescB");
    CH_Name->setChecked(true);
    // toggled fires only on a change, so the state that goes with the unticked boxes has to be set
    // by hand here.
    E_DescT->setEnabled(false);
    E_DescB->setEnabled(false);
    ui::CaptionCells(head, this, 0, 0, {{QStringLiteral("نام الگو"), E_PatName}});
    head->addWidget(CH_Name, 1, 0, 1, 2);
    head->addWidget(CH_DescT, 2, 0);
    head->addWidget(E_DescT, 2, 1);
    head->addWidget(Ch_DescB, 3, 0);
    head->addWidget(E_DescB, 3, 1);
    head->setColumnStretch(1, 1);
    root->addLayout(head);

    // The two lists, the pattern's on the right.
    MsRight.SetConnection(&company());
    // Ordering by RowId keeps the lines in the order in which they were added. The pid condition
    // keeps out the lines of other users, who share the table.
    MsRight.SetSQL(QStringLiteral("SELECT t.RowId, t.K_Code, t.Num, t.Barcode, k.K_Name1 FROM dbo.TmpKalaBarcode t "
                                  "JOIN dbo.KalaId k ON k.K_Code = t.K_Code "
                                  "WHERE t.T_Session = pg_backend_pid() AND ") +
                   QLatin1String(kVisible) + QStringLiteral(" ORDER BY t.RowId"));
    MsLeft.SetConnection(&company());
    // &Code is a macro for the column holding the label code, filled in by readLists before each
    // opening. Goods whose code is NULL or blank are left out, and so are those whose code is
    // already among the session's lines. The match is on the code, not on K_Code: a good added
    // with code 123 leaves this list until that line is removed.
    MsLeft.SetSQL(QStringLiteral("SELECT k.K_Code, k.K_Name1, &Code AS Barcode FROM dbo.KalaId k "
                                 "WHERE btrim(COALESCE(&Code, '')) <> '' AND ") +
                  QLatin1String(kVisible) +
                  QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM dbo.TmpKalaBarcode t WHERE t.T_Session = pg_backend_pid() AND t.Barcode = &Code)"
                                 " ORDER BY k.K_Name1, k.K_Code"));
    auto* lists = new QHBoxLayout;
    // The widget pointers are taken by reference because the lambda creates the widgets and stores
    // them in the members; before it has run for a side, that side's members point to nothing
    // usable. The grid already exists and is only moved into the new box.
    auto listBox = [this](const QString& title, QLineEdit*& filter, const char* filterName, QToolButton*& on,
                          const char* onName, QToolButton*& off, const char* offName, grid::GridView* g) {
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        filter = ui::Named(new QLineEdit(box), filterName);
        on = filterButton(box, onName, QStringLiteral("F6"), QStringLiteral("فيلتر گذاري = F6"));
        off = filterButton(box, offName, QStringLiteral("F5"), QStringLiteral("حذف فيلتر = F5"));
        row->addWidget(new QLabel(QStringLiteral("نام كالا"), box));
        row->addWidget(filter, 1);
        row->addWidget(on);
        row->addWidget(off);
        v->addLayout(row);
        g->setParent(box);
        v->addWidget(g, 1);
        return box;
    };
    G_Right = grid::NewBoundGrid(this, "G_Right", &MsRight,
                                 {{QStringLiteral("num"), QStringLiteral("تعداد"), 60, true, true},
                                  {QStringLiteral("Barcode"), QStringLiteral("باركد"), 130, true, true},
                                  {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 200, true, true}});
    G_Left = grid::NewBoundGrid(this, "G_Left", &MsLeft,
                                {{QStringLiteral("Barcode"), QStringLiteral("باركد"), 130, true, true},
                                 {QStringLiteral("K_Name1"), QStringLiteral("نام كالا"), 200, true, true}});
    lists->addWidget(listBox(QStringLiteral("کالاهاي تعريف شده براي الگو"), Cx_NAme2, "Cx_NAme2", B_FilterRight,
                             "B_FilterRight", B_UnfilterRight, "B_UnfilterRight", G_Right),
                     1);
    auto* middle = new QVBoxLayout;
    B_AddKala = ui::Named(new QPushButton(QStringLiteral("<"), this), "B_AddKala");
    B_RemoveKala = ui::Named(new QPushButton(QStringLiteral(">"), this), "B_RemoveKala");
    for (QPushButton* b : {B_AddKala, B_RemoveKala}) {
        // Enter on these two buttons is handled by eventFilter, so they must not also become the
        // dialog's default button when they get the focus.
        b->setAutoDefault(false);
        b->setMaximumWidth(40);
        b->installEventFilter(this);
    }
    middle->addStretch();
    middle->addWidget(B_AddKala);
    middle->addWidget(B_RemoveKala);
    middle->addStretch();
    lists->addLayout(middle);
    lists->addWidget(listBox(QStringLiteral("کالاهاي موجود "), Cx_Name1, "Cx_Name1", B_FilterLeft, "B_FilterLeft",
                             B_UnfilterLeft, "B_UnfilterLeft", G_Left),
                     1);
    root->addLayout(lists, 1);

    B_Ok->setText(QStringLiteral("تاييد    Ctrl+S"));
    root->addWidget(ButtonRow());
    resize(980, 560);

    connect(CH_DescT, &QCheckBox::toggled, this, [this] { descriptionChoice(CH_DescT, E_DescT); });
    connect(Ch_DescB, &QCheckBox::toggled, this, [this] { descriptionChoice(Ch_DescB, E_DescB); });
    connect(B_AddKala, &QPushButton::clicked, this, &TF_PatternLabel_NE::AddKala);
    connect(B_RemoveKala, &QPushButton::clicked, this, &TF_PatternLabel_NE::RemoveKala);
    connect(B_FilterLeft, &QToolButton::clicked, this, [this] { FilterLeft(true); });
    connect(B_UnfilterLeft, &QToolButton::clicked, this, [this] { FilterLeft(false); });
    connect(B_FilterRight, &QToolButton::clicked, this, [this] { FilterRight(true); });
    connect(B_UnfilterRight, &QToolButton::clicked, this, [this] { FilterRight(false); });
    // eventFilter can act only on widgets listed here or in the loop over the two arrow buttons; a
    // new entry that should take part in the Enter walk has to be added in both places, here and
    // there.
    for (QObject* o : std::initializer_list<QObject*>{E_PatName, CH_Name, CH_DescT, E_DescT, Ch_DescB, E_DescB, Cx_Name1,
                                                      Cx_NAme2, G_Left, G_Right})
        o->installEventFilter(this);
    Prepare();
    AskOnEscape([this] { return !E_PatName->text().trimmed().isEmpty(); });
}

// Removes this session's rows and also those whose pid no longer belongs to a running backend,
// which a closed connection leaves behind. PostgreSQL can give an old pid to a new connection, so
// deleting the own pid's rows also clears whatever an earlier holder of that pid left.
void TF_PatternLabel_NE::Prepare()
{
    TryDatabase(kWho, {}, [] {
        company().Execute(QStringLiteral("DELETE FROM dbo.TmpKalaBarcode WHERE T_Session = pg_backend_pid() "
                                         "OR T_Session NOT IN (SELECT pid FROM pg_stat_activity)"));
    });
    readLists();
}

// Both lists are read again together because a line added on the right takes its good out of the
// left list, and a removed one brings it back. The queries are closed first so that the new
// parameter and macro values apply at the next opening.
void TF_PatternLabel_NE::readLists()
{
    TryDatabase(kWho, {}, [this] {
        const db::SqlText code = db::SqlText("k.") + db::SqlText::Identifier(LabelCodeField(company()));
        MsRight.Close();
        BindParams(MsRight, {{"ViKala", Session().VisKala}});
        MsRight.Open();
        MsLeft.Close();
        // A column name cannot be a bound parameter, so it goes in as a quoted identifier after
        // the alias k, which the SQL of MsLeft gives to KalaId.
        MsLeft.SetMacro(u"Code", code);
        BindParams(MsLeft, {{"ViKala", Session().VisKala}});
        MsLeft.Open();
    });
    // The filters as they were applied stay.
    ApplyPatternFilter(leftFilter_, &MsLeft, QStringLiteral("K_Name1"));
    ApplyPatternFilter(rightFilter_, &MsRight, QStringLiteral("K_Name1"));
}

// Expects the session's lines to be empty, as the constructor leaves them, because the saved lines
// are added to whatever is there. If no such pattern is found, the entries stay as they are and
// only the lists are read again.
void TF_PatternLabel_NE::LoadPattern(int rowId)
{
    TryDatabase(kWho, {}, [&] {
        db::StoredProc h(&company());
        h.SetStoredProcName(QStringLiteral("LabelPattern"));
        BindParams(h, {{"Row_Id", qint64(rowId)}});
        h.Open();
        if (h.IsEmpty())
            return;
        E_PatName->setText(h.FieldByName(u"Pat_Name").AsString());
        CH_Name->setChecked(h.FieldByName(u"Act_Name").AsBoolean());
        // A change of the tick runs descriptionChoice, which enables or disables the matching text
        // box, so no separate call is needed here.
        CH_DescT->setChecked(h.FieldByName(u"Act_DescT").AsBoolean());
        Ch_DescB->setChecked(h.FieldByName(u"Act_DescB").AsBoolean());
        E_DescT->setText(h.FieldByName(u"Pat_DescT").AsString());
        E_DescB->setText(h.FieldByName(u"Pat_DescB").AsString());
        // The lines are copied inside the database in their saved order; each gets a new RowId, so
        // RemoveKala on the right list never touches D_PatternLabel.
        company().Execute(QStringLiteral("INSERT INTO dbo.TmpKalaBarcode (K_Code, Barcode, Num) "
                                         "SELECT L_KCode, L_Barcode, L_Num FROM dbo.D_PatternLabel WHERE P_Id = $1 ORDER BY RowID"),
                          {rowId});
    });
    readLists();
}

void TF_PatternLabel_NE::SetConfirmCaption(const QString& caption) { B_Ok->setText(caption); }

// The name is trimmed, as in Validate, but the descriptions go out as typed. They are included
// even when their check box is off, so the Act_ values alone tell whether they are to be shown.
TRecord TF_PatternLabel_NE::Pattern() const
{
    return {{QStringLiteral("Pat_Name"), E_PatName->text().trimmed()},
            {QStringLiteral("Act_Name"), CH_Name->isChecked()},
            {QStringLiteral("Act_DescT"), CH_DescT->isChecked()},
            {QStringLiteral("Act_DescB"), Ch_DescB->isChecked()},
            {QStringLiteral("Pat_DescT"), E_DescT->text()},
            {QStringLiteral("Pat_DescB"), E_DescB->text()}};
}

// n starts at 0, so a call that fails before the assignment counts as no lines, and Validate then
// refuses the pattern.
int TF_PatternLabel_NE::LineCount() const
{
    int n = 0;
    TryDatabase(kWho, {}, [&] {
        n = FunctionValue(company(), QStringLiteral("PatternLineCount")).toInt();
    });
    return n;
}

// Unticking only disables the text box; its text stays and is there again after another tick. The
// isVisible() test keeps the focus still while values are set in a dialog that is not on screen
// yet.
void TF_PatternLabel_NE::descriptionChoice(QCheckBox* box, QLineEdit* text)
{
    text->setEnabled(box->isChecked());
    if (box->isChecked() && isVisible())
        text->setFocus();
}

void TF_PatternLabel_NE::AddKala()
{
    if (!MsLeft.Active() || MsLeft.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي انتخاب وجود ندارد"));
        return;
    }
    int number = 0;
    if (InputQueryInt(font(), QStringLiteral("درخواست مقدار"), QStringLiteral("لطفا تعداد كالاي مورد نظر را وارد كنيد."), 0, 1,
                      100000, number)) {
        // Both values are copied before readLists closes MsLeft. The code stored in the line is
        // the one shown in the list, so the line keeps it even if the good's own code changes
        // later.
        const QString code = MsLeft.FieldByName(u"K_Code").AsString();
        const QString label = MsLeft.FieldByName(u"Barcode").AsString();
        TryDatabase(kWho, kMsgInsertFailed, [&] {
            company().Execute(QStringLiteral("INSERT INTO dbo.TmpKalaBarcode (K_Code, Barcode, Num) VALUES ($1, $2, $3::integer)"),
                              {code, label, number});
        });
        readLists();
    }
    // The focus goes back to the left list even after a cancelled question, so goods can be added
    // one after another with Enter alone.
    G_Left->setFocus();
}

void TF_PatternLabel_NE::RemoveKala()
{
    if (!MsRight.Active() || MsRight.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد"));
        return;
    }
    // RowId picks out a single line, so another line of the same good stays.
    const int row = MsRight.FieldByName(u"RowId").AsInteger();
    TryDatabase(kWho, kMsgDeleteFailed, [&] {
        company().Execute(QStringLiteral("DELETE FROM dbo.TmpKalaBarcode WHERE RowId = $1::integer AND T_Session = pg_backend_pid()"),
                          {row});
    });
    readLists();
    G_Left->setFocus();
}

// The text is taken over only at this moment. What is typed later in Cx_Name1 has no effect, not
// even when readLists applies the filter again, until F6 or its button is used. Switching off
// clears the applied filter but leaves the typed text.
void TF_PatternLabel_NE::FilterLeft(bool on)
{
    leftFilter_ = on ? Cx_Name1->text() : QString();
    ApplyPatternFilter(leftFilter_, &MsLeft, QStringLiteral("K_Name1"));
}

void TF_PatternLabel_NE::FilterRight(bool on)
{
    rightFilter_ = on ? Cx_NAme2->text() : QString();
    ApplyPatternFilter(rightFilter_, &MsRight, QStringLiteral("K_Name1"));
}

// Stops at the first entry that fails. A description is required only while its box is ticked:
// ticked with just spaces is refused, unticked passes with any text. The line count comes last
// because it needs a call to the database.
bool TF_PatternLabel_NE::Validate()
{
    if (E_PatName->text().trimmed().isEmpty())
        return Refuse(E_PatName, QStringLiteral("لطفا نام الگو را وارد كنيد "));
    if (CH_DescT->isChecked() && E_DescT->text().trimmed().isEmpty())
        return Refuse(E_DescT, QStringLiteral("لطفا توضيح بالاي برچسب را وارد كنيد "));
    if (Ch_DescB->isChecked() && E_DescB->text().trimmed().isEmpty())
        return Refuse(E_DescB, QStringLiteral("لطفا توضيح پائين برچسب را وارد كنيد "));
    if (LineCount() == 0)
        return Refuse(B_AddKala, QStringLiteral("هيچ كالايي براي چاپ انتخاب نشده است "));
    return true;
}

// Returning true ends the key here; everything else goes on to TEditDialog. On a grid or its arrow
// button Enter moves a good across, in a filter box it goes to the grid without applying the
// filter, and in the other entries it moves to the next one.
bool TF_PatternLabel_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // The side is chosen by the widget that has the key, so F5 and F6 in the name or the
    // description boxes filter nothing and fall through to the base class.
    if (key == Qt::Key_F6 || key == Qt::Key_F5) {
        const bool on = key == Qt::Key_F6;
        if (o == Cx_Name1 || o == G_Left) {
            FilterLeft(on);
            return true;
        }
        if (o == Cx_NAme2 || o == G_Right) {
            FilterRight(on);
            return true;
        }
    }
    if (!isEnter(k))
        return TEditDialog::eventFilter(o, e);
    if (o == G_Left || o == B_AddKala) {
        AddKala();
        return true;
    }
    if (o == G_Right || o == B_RemoveKala) {
        RemoveKala();
        return true;
    }
    if (o == Cx_Name1) {
        G_Left->setFocus();
        return true;
    }
    if (o == Cx_NAme2) {
        G_Right->setFocus();
        return true;
    }
    // The walk through the name and the choices.
    QWidget* next = nullptr;
    // An unticked choice skips its disabled text box: from CH_DescT the focus goes to E_DescT when
    // ticked and straight to Ch_DescB when not.
    if (o == E_PatName)
        next = E_PatName->text().trimmed().isEmpty() ? nullptr : CH_Name;
    else if (o == CH_Name)
        next = CH_DescT;
    else if (o == CH_DescT)
        next = CH_DescT->isChecked() ? static_cast<QWidget*>(E_DescT) : Ch_DescB;
    else if (o == E_DescT)
        next = Ch_DescB;
    else if (o == Ch_DescB)
        next = Ch_DescB->isChecked() ? static_cast<QWidget*>(E_DescB) : B_AddKala;
    else if (o == E_DescB)
        next = B_AddKala;
    else
        return TEditDialog::eventFilter(o, e);
    // With an empty pattern name next is null: the focus stays put, and the key is still swallowed
    // so that it cannot reach the dialog's default button.
    if (next)
        next->setFocus();
    return true;
}

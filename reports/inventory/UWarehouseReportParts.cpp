/*
 * Builds and wires what warehouse report windows share: filter boxes, group and section choosers,
 * a goods cross-tab, a name search, a button row, a result grid and the start of a template print.
 * The functions are free and keep no state here; callers own the queries, tables and flags passed
 * by reference and must keep them alive as long as the widgets made over them. Group lists are
 * opened first, choosers are built over them, and a change of group then goes through
 * ReloadSections. The cross-tab takes two steps: ReadCrossRows folds long rows into one per goods
 * item, then BuildCrossTable turns the warehouses it met into columns. Printing loads a template
 * into the report of FDM1 before its parameters are set.
 */
#include "reports/inventory/UWarehouseReportParts.h"

#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "core/UPrintButton.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

// One filter object serves every box of a result. It finds the box by comparing the event's target
// with the links, so a widget that is not in the list keeps its normal keys.
class SearchKeys : public QObject {
public:
    SearchKeys(const QList<TSearchBoxLink>& links, QObject* parent) : QObject(parent), links_(links) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        for (const TSearchBoxLink& l : links_) {
            if (o != l.box)
                continue;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The key is consumed even when there is no next widget, so Enter typed in a
                // search box never travels on to the window, where it could press a default
                // button.
                if (l.next)
                    l.next->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Delete) {
                // Delete empties the whole box, not one character. clear() emits textChanged when
                // there was text, and that signal is what lifts the filter from the rows.
                l.box->clear();
                return true;
            }
        }
        return false;
    }

private:
    QList<TSearchBoxLink> links_;
};

} // namespace

void ConnectSearchBoxes(const QList<TSearchBoxLink>& links, db::DataSet* rows)
{
    if (links.isEmpty())
        return;
    // The filter object is a child of the first box and dies with it, so the linked boxes are
    // expected to live and go together. The first link's box must not be null.
    auto* keys = new SearchKeys(links, links.first().box);
    for (const TSearchBoxLink& l : links) {
        l.box->installEventFilter(keys);
        const QString field = l.field;
        QLineEdit* box = l.box;
        // The box is the connection's context, so the handler ends with it. `rows` is captured as
        // a bare pointer and must outlive the boxes; while it is null or closed, typing changes
        // nothing.
        QObject::connect(box, &QLineEdit::textChanged, box, [rows, field](const QString& text) {
            if (rows && rows->Active())
                ApplySearchFilter(text, rows, field);
        });
    }
}

void OpenGroupLists(db::Query& groups, db::Query& sections)
{
    groups.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Name"));
    sections.SetSQL(
        QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :GI_PCode ORDER BY GI_Name"));
    TryDatabase(QStringLiteral("GroupLists"), {}, [&] {
        groups.Open();
        // With a null parent the condition GI_PCode = NULL is never true, so the sections open
        // with their columns but no rows until a group is chosen.
        sections.ParamByName(u"GI_PCode").SetValue(QVariant());
        sections.Open();
    });
}

ui::LookupBox* NewGroupChooser(QWidget* parent, const char* name, db::Query& list, const QString& nameCaption,
                               const QString& codeCaption, const QString& key, const QString& shown)
{
    auto* b = ui::Named(new ui::LookupBox(parent), name);
    QList<std::pair<QString, QString>> columns{{shown, nameCaption}};
    if (!codeCaption.isEmpty())
        columns.append({key, codeCaption});
    b->SetListSource(&list, key, shown, columns);
    b->SetClearable(true);
    b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 24);
    b->Reload();
    // Set after the reload so that the chooser starts with no choice instead of a row of the list.
    b->setCurrentIndex(-1);
    return b;
}

QPushButton* NewClearButton(QWidget* parent, const char* name)
{
    auto* b = ui::Named(new QPushButton(QStringLiteral("×"), parent), name);
    b->setToolTip(QStringLiteral("پاك كردن مقادير "));
    b->setFixedWidth(26);
    // Without focus on click, the cursor stays in the field the user was working in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The query is reopened before the chooser reads it again, and the index is cleared last so that a
// section of the former group cannot stay chosen. With no group, ChosenKey gives null and the list
// comes back empty.
void ReloadSections(ui::LookupBox* group, ui::LookupBox* section, db::Query& sections, const QString& who)
{
    TryDatabase(who, {}, [&] {
        sections.Close();
        sections.ParamByName(u"GI_PCode").SetValue(ChosenKey(group));
        sections.Open();
    });
    section->Reload();
    section->setCurrentIndex(-1);
    section->setEnabled(group->HasChoice());
}

QLabel* NewGoodsLabel(QWidget* parent, const char* name, QObject* filter)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setToolTip(QStringLiteral("F2 = انتخاب کالا"));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    l->installEventFilter(filter);
    return l;
}

QPushButton* NewHeaderKey(const QString& text, QWidget* parent, const char* name)
{
    auto* b = ui::Named(new QPushButton(text, parent), name);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool ListIsOpen(const ui::LookupBox* b) { return b->view() && b->view()->isVisible(); }

// The null goes into a query parameter as SQL NULL, which an equality test matches to no row.
QVariant ChosenKey(const ui::LookupBox* b) { return b->HasChoice() ? b->KeyValue() : QVariant(); }

// A new row starts whenever K_Code differs from the row before, so the input must be grouped by
// goods item: codes 1, 1, 2 give two rows, while 1, 2, 1 would give three. Column positions are
// looked up once, before the loop.
QList<TCrossRow> ReadCrossRows(db::DataSet& longForm, QList<std::pair<QString, QString>>& warehouses)
{
    QList<TCrossRow> rows;
    QHash<QString, QString> names;
    const int k = longForm.FieldByName(u"K_Code").Index(), u = longForm.FieldByName(u"K_CodeUser").Index(),
              n = longForm.FieldByName(u"K_Name1").Index(), a = longForm.FieldByName(u"A_Code").Index(),
              an = longForm.FieldByName(u"A_Name").Index(), m = longForm.FieldByName(u"Mojodi").Index();
    for (int i = 0; i < longForm.ViewRowCount(); ++i) {
        const QString code = longForm.ViewValue(i, k).toString();
        if (rows.isEmpty() || rows.last().code != code)
            rows.append({code, longForm.ViewValue(i, u).toString(), longForm.ViewValue(i, n).toString(), {}});
        const QString w = longForm.ViewValue(i, a).toString().trimmed();
        // If a warehouse comes twice for one goods item, the later quantity replaces the earlier
        // one; nothing is summed.
        rows.last().stock.insert(w, longForm.ViewValue(i, m));
        // The first name met for a warehouse code is kept.
        if (!names.contains(w))
            names.insert(w, longForm.ViewValue(i, an).toString().trimmed());
    }
    QStringList codes = names.keys();
    // The codes sort as text, so "10" comes before "2". This order becomes the order of the
    // cross-tab's columns.
    codes.sort();
    warehouses.clear();
    for (const QString& c : codes)
        warehouses.append({c, names.value(c)});
    return rows;
}

void BuildCrossTable(db::MemTable& table, grid::GridView& grid, const QList<TCrossRow>& rows,
                     const QList<std::pair<QString, QString>>& warehouses, QStringList& fields)
{
    // The grid lets go of the table before its fields are dropped and rebuilt, and gets it back
    // only when the new fields and rows are in place.
    grid.SetDataSet(nullptr);
    table.ClearFields();
    table.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
    table.AddField(QStringLiteral("K_CodeUser"), db::FieldKind::String);
    table.AddField(QStringLiteral("K_Name1"), db::FieldKind::String);
    fields.clear();
    QHash<QString, int> nameCount;
    // `fields` stays parallel to `warehouses`, and the column loop below relies on the shared
    // index. Names are counted here because a caption needs to know of equal names further on.
    for (const auto& [code, name] : warehouses) {
        fields << QStringLiteral("A_") + code;
        table.AddField(fields.last(), db::FieldKind::Numeric);
        ++nameCount[name];
    }
    table.CreateTable();
    table.DisableControls();
    for (const TCrossRow& r : rows) {
        QVariantList values{r.code, r.userCode, r.name};
        // Values are appended in the order the fields were added. A warehouse without an entry for
        // the item gives a null value, so its cell is empty and not zero.
        for (const auto& w : warehouses)
            values << r.stock.value(w.first);
        table.AppendRecord(values);
    }
    table.First();
    table.EnableControls();
    QList<grid::GridColumn> columns{{QStringLiteral("K_Code"), QStringLiteral("کد کالا"), 90, false, true},
                                    {QStringLiteral("K_CodeUser"), QStringLiteral("کد کاریر"), 100, true, true},
                                    {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true}};
    for (int i = 0; i < warehouses.size(); ++i) {
        const auto& [code, name] = warehouses.at(i);
        // Warehouses 01 "Main", 02 "Main" and 03 "Shop" give the fields A_01, A_02 and A_03 with
        // the captions "Main (01)", "Main (02)" and "Shop".
        columns.append({fields.at(i), nameCount.value(name) > 1 ? name + QStringLiteral(" (") + code + u')' : name, 90, true,
                        true});
    }
    grid.SetDataSet(&table);
    grid.SetColumns(columns);
}

void GoodsNameSearchStep(db::DataSet& q, grid::GridView& grid, const QString& text, bool& newSearch)
{
    if (text.isEmpty())
        return;
    if (!q.Active() || q.IsEmpty()) {
        ShowMsg(QStringLiteral("هيچ موردي براي جستجو وجود ندارد"));
        return;
    }
    // Forward from the row after the current one, or from the first row; the rows passed
    // over are not shown.
    const bool fromFirst = newSearch;
    // Remembered so that a failed search can put the cursor back where the user left it.
    const int start = q.RecNo();
    q.DisableControls();
    if (fromFirst)
        q.First();
    else
        q.Next();
    // From row 3 of 5 with a match in row 5, the step moves to 4, passes it, and stops on 5. From
    // the last row, Next reaches the end at once, the loop does not run, and the step counts as
    // not found.
    bool found = false;
    while (!q.Eof() && !found) {
        found = q.FieldByName(u"K_Name1").AsString().contains(text, Qt::CaseSensitive);
        if (!found)
            q.Next();
    }
    if (!found)
        q.SetRecNo(start);
    q.EnableControls();
    // The controls are enabled again before this point, so the grid can follow the new current
    // row. The message depends on `fromFirst`, the copy taken at the start, because `newSearch`
    // has been overwritten by then.
    if (found) {
        grid.SyncSelection();
        grid.setFocus();
        newSearch = false;
    } else {
        newSearch = true;
        ShowMsg(fromFirst ? QStringLiteral("آيتم مورد نظر يافت نشد") : QStringLiteral("آيتم مورد نظر ديگر يافت نشد"));
    }
}

void AskGoodsNameSearch(QWidget* window, db::DataSet& rows, grid::GridView& grid, QString& text, bool& newSearch)
{
    QString typed;
    // Cancelling leaves the caller's text and search state as they were.
    if (!InputQueryText(window->font(), QStringLiteral("جستجوي کالا"),
                        QStringLiteral("نام کالاي مورد نظر را وارد نمائيد. ") + u'\n'
                            + QStringLiteral("پس از انتخاب کالا، براي ادامه جستجو از کليد F6 استفاده نمائيد."),
                        text, typed))
        return;
    text = typed;
    GoodsNameSearchStep(rows, grid, text, newSearch);
    newSearch = true;
}

// Both callbacks are moved into the buttons' handlers, so whatever they capture must live as long
// as the window. The grid is dereferenced only when an export is chosen, but must still exist
// then.
TReportButtons AddReportButtons(TQxForm* window, QBoxLayout* into, grid::GridView* grid, const QString& calcCaption,
                                const QString& printCaption, std::function<void()> compute, std::function<void()> print)
{
    auto* row = new QHBoxLayout;
    TReportButtons b;
    b.calc = ui::Named(new QPushButton(calcCaption, window), "B_Calc");
    b.print = NewPrintButton(window, std::move(print),
                             [window, grid](grid::ExportFormat f) { ExportUnderSwitch(*grid, f, window); }, printCaption);
    b.print->setObjectName(QStringLiteral("B_Print"));
    b.back = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), window), "B_Back");
    row->addStretch(1);
    row->addWidget(b.calc);
    row->addWidget(b.print);
    row->addWidget(b.back);
    into->addLayout(row);
    QObject::connect(b.calc, &QPushButton::clicked, window, [compute = std::move(compute)] { compute(); });
    QObject::connect(b.back, &QPushButton::clicked, window, [window] { window->CloseScreen(); });
    return b;
}

grid::GridView* NewResultGrid(QWidget* window, const char* gridName, db::DataSet* rows, const QList<grid::GridColumn>& columns,
                              const QString& exportName)
{
    auto* g = ui::Named(new grid::GridView(window), gridName);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->SetDataSet(rows);
    // With no columns given, the grid keeps what SetDataSet set up.
    if (!columns.isEmpty())
        g->SetColumns(columns);
    g->SetFilterRowVisible(true);
    // The window's object name is read now, so it must be set before this call or the layout goes
    // under another name.
    g->SetLayoutName(window->objectName(), QString::fromLatin1(gridName));
    // The title is read at the moment of export, so a caption changed after the grid was built
    // still counts.
    g->SetExportName([window, exportName] { return exportName.isEmpty() ? window->windowTitle() : exportName; });
    grid::InstallGridMenu(*g);
    return g;
}

bool LoadReportTemplate(db::DataSet& rows, const QString& group)
{
    if (!rows.Active() || rows.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return false;
    }
    const QString name = FDM1->CreateSelectReport(group);
    // An empty name ends the print without a message, and LoadReport is not called.
    return !name.isEmpty() && FDM1->LoadReport(name);
}

// Works on the template currently in FDM1's report, so LoadReportTemplate has to succeed first. A
// template lacking the data set or the parameter is passed over silently, which lets one caller
// serve templates with different queries.
void SetTemplateParam(const QString& dataSet, const QString& name, const QVariant& value)
{
    report::Report& r = FDM1->frxReport1;
    if (r.DataSetNames().contains(dataSet, Qt::CaseInsensitive))
        if (db::Param* p = r.Params(dataSet).Find(name))
            p->SetValue(value);
}

void CatchUpCostStates(const QString& who)
{
    TryDatabase(who, {}, [] {
        // The kinds run in the listed order, and an exception from one leaves the later ones
        // uncalled.
        for (const char* kind : {"Q", "FY", "LZ", "F", "L"})
            FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.Cost_Checkpoint_CatchUp($1)"), {QString::fromLatin1(kind)});
    });
}

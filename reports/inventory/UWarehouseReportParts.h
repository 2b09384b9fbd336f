#pragma once
// Small pieces of the warehouse reports (the stock across warehouses, the warehouse value,
// the goods of a section, the consumption reports): the search boxes of a result, the goods
// group and section choosers and their clear buttons, and the cross-tab made from the
// stock in its long form.

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include "platform/grid/GridBase.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QBoxLayout;
class QLabel;
class QToolButton;
class TQxForm;
class QLineEdit;
class QPushButton;
class QWidget;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
}

// A search box filtering `field` of the rows through ApplySearchFilter as it changes; Enter
// moves to `next`, Delete empties the box and its filter.
struct TSearchBoxLink {
    QLineEdit* box;
    QString field;
    QWidget* next;
};
void ConnectSearchBoxes(const QList<TSearchBoxLink>& links, db::DataSet* rows);

// The goods groups (GI_Lvl 1) and the sections of the group bound as :GI_PCode (GI_Lvl 2):
// GI_Code, GI_Name.
void OpenGroupLists(db::Query& groups, db::Query& sections);
// A clearable chooser over `list` (GI_Code / GI_Name or any key and shown field).
ui::LookupBox* NewGroupChooser(QWidget* parent, const char* name, db::Query& list, const QString& nameCaption,
                               const QString& codeCaption, const QString& key = QStringLiteral("GI_Code"),
                               const QString& shown = QStringLiteral("GI_Name"));
// The clear button of a chooser ("پاك كردن مقادير ").
QPushButton* NewClearButton(QWidget* parent, const char* name);
// The sections of the chosen group read again; the section chooser emptied, enabled only
// with a group.
void ReloadSections(ui::LookupBox* group, ui::LookupBox* section, db::Query& sections, const QString& who);
// A goods label of a report's filters (a framed label, its hint "F2 = انتخاب کالا"; `filter`
// sees its double clicks).
QLabel* NewGoodsLabel(QWidget* parent, const char* name, QObject* filter);
// A section of a report's header bar naming a key ("F2 = انتخاب کالا"), clicked as the key.
QPushButton* NewHeaderKey(const QString& text, QWidget* parent, const char* name);
// Whether a chooser's list is dropped down.
bool ListIsOpen(const ui::LookupBox* b);
// A chooser's key, or null for none.
QVariant ChosenKey(const ui::LookupBox* b);

// One goods item of the cross-tab with its stock per warehouse code.
struct TCrossRow {
    QString code, userCode, name;
    QHash<QString, QVariant> stock;
};
// The long form (K_Code, K_CodeUser, K_Name1, A_Code, A_Name, Mojodi, one goods item's rows
// together) read into rows; `warehouses` gets the warehouses met, in code order.
QList<TCrossRow> ReadCrossRows(db::DataSet& longForm, QList<std::pair<QString, QString>>& warehouses);
// The table and the grid's columns: K_Code (hidden, "کد کالا"), K_CodeUser ("کد کاریر",
// 100 pixels), K_Name1 ("نام کالا"), then one column "A_<code>" per warehouse captioned by
// its name (the code added when two names are equal); `fields` gets the warehouse fields.
void BuildCrossTable(db::MemTable& table, grid::GridView& grid, const QList<TCrossRow>& rows,
                     const QList<std::pair<QString, QString>>& warehouses, QStringList& fields);

// The goods-name search of a value report (Shift+F, F6): one step from the row after the
// current one, or from the first row when `newSearch`, to the next row whose K_Name1 holds
// `text` (case-sensitive); found: the grid focused and `newSearch` false; not found:
// `newSearch` true and "آيتم مورد نظر يافت نشد" (from the first row) or "آيتم مورد نظر ديگر
// يافت نشد". An empty text does nothing; an empty result says "هيچ موردي براي جستجو وجود ندارد".
void GoodsNameSearchStep(db::DataSet& rows, grid::GridView& grid, const QString& text, bool& newSearch);
// Shift+F: the text asked ("جستجوي کالا"), one step, then the next step starts at the first row.
void AskGoodsNameSearch(QWidget* window, db::DataSet& rows, grid::GridView& grid, QString& text, bool& newSearch);

// The command row of a report window under its grid: compute ("محاسبه مقادیر  F5" or the
// caption given), the print button with the grid's exports under the group's switch, and
// "بازگشت  Esc" closing the window.
struct TReportButtons {
    QPushButton* calc;
    QToolButton* print;
    QPushButton* back;
};
TReportButtons AddReportButtons(TQxForm* window, QBoxLayout* into, grid::GridView* grid, const QString& calcCaption,
                                const QString& printCaption, std::function<void()> compute, std::function<void()> print);
// A report's result grid over `rows`: read-only, the filter row, the layout of the window's
// name and `gridName`, the export's file name, the layout menu.
grid::GridView* NewResultGrid(QWidget* window, const char* gridName, db::DataSet* rows, const QList<grid::GridColumn>& columns,
                              const QString& exportName);
// The template print's start: "اطلاعاتي براي چاپ وجود ندارد" for no rows, else the user's
// template of `group` loaded into the company data module's report; false when nothing is
// to print.
bool LoadReportTemplate(db::DataSet& rows, const QString& group);
// Sets a parameter of the template's query `dataSet` when the template has one.
void SetTemplateParam(const QString& dataSet, const QString& name, const QVariant& value);

// The month-end states the valuations start from, brought up to date before a value report
// computes (dbo.Cost_Checkpoint_CatchUp), kind by kind in a statement of its own: a clerk
// saving a back-dated document meanwhile waits for one kind's build, not for all of them.
void CatchUpCostStates(const QString& who);

#pragma once
// The goods below their minimum or above their maximum: TFMinMaxMojodi ("FMinMaxMojodi"),
// opened with its kind (TMinMaxOpen: the actions RepMinMojodi, RepMaxMojodi and the
// reminders' topics, all with the right 30142501); the kind brings its caption and help
// context, and an open window asked for the other kind is turned to it, computed and
// brought to the front. The list is one fixed statement of the window (the grid's and, as
// the query "Kala" of "RepKala_Min_Max", the print's): the stock rows of active goods with
// stock strictly below the minimum (TMin) or above a maximum other than 0 (TMax), in the
// chosen warehouse or every warehouse below "900" the user sees, of the goods the user sees,
// by the company's display code and name; the last purchase price (dbo.LastPr_Kh) read, and
// its column shown and offered, only with the right 30142502. Choosing or clearing the
// warehouse computes; Enter there goes to the grid; F5, Ctrl+P, Esc. Each kind keeps its
// layout ("cxGrid1_TMin", "cxGrid1_TMax"), restored after every computation.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "shell/UMainModes.h"

class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class LookupBox;
}

class TFMinMaxMojodi : public TQxForm {
    Q_OBJECT
public:
    TFMinMaxMojodi(QWidget* owner, const TMinMaxOpen& open);

    TTypRep TypRep = TTypRep::TMin;
    ui::LookupBox* cxLookupAnbar;   // "نام انبار :"
    grid::GridView* cxGrid1;        // TvKala
    QPushButton* B_Calc;
    QToolButton* B_Print;           // "چاپ گزارش Ctrl+P" with the exports
    QPushButton* B_Back;
    db::Query MsKala;
    db::Query MsAnbar;

    // The list's statement (its parameters: Kind, A_Code, WithPrice).
    static const QString& ListStatement();
    void OpenAgain(const TMinMaxOpen& open);   // another kind asked of the open window
    void Init();                               // the list of the kind and warehouse
    void Print();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setKind(TTypRep kind);
    void exportTo(grid::ExportFormat f);
};

void RegisterMinMaxStockScreens();

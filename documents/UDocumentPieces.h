#pragma once
// Small pieces the stock document screens share.
//
// ConnectDetailButtons(view, onButton): the grid's column "KalaDetail" draws three buttons;
// a click on that column calls onButton with the one under the pointer, counted from the
// leading edge (right in a right-to-left screen): 0 models, 1 batches, 2 serials.
//
// ShowDimensionColumns(view): the grid's dimension columns (K_Num, K_Height, K_Width,
// K_Thickness) only in a business whose goods are measured (BusinessKind 4 or 5).
//
// DocumentSection(owner, text, name): a flat strip button that takes no focus and is not a
// default button (the screens' "F2 = ..." strip).
//
// BrowseStep(key, focus, numberBox): the viewers' browse keys, Home the first document
// (0), Page Down the one before (1), Page Up the one after (2), End the last (3), while
// the focus is not in a text box other than the number's; -1 for any other key or place.
//
// DeleteTemporaryDocument(id, who, failText): deletes the temporary document's header (its
// lines go with it); a database fault is reported with failText under who. 0 does nothing.
//
// kWriteTmpHeader: the date (Tarikh; the header's own kept when null) and the description
// (Note, NULL when empty) into the temporary header TmpId, the step a receipt's, a dispatch
// note's and a transfer's issue runs first in its unit of work.
//
// TDescriptionBox: the description box of a document with its stored values
// (TFDefined_Value of a TDefined_Value_Type):
//  - typing completes the text from the stored values by name, the completed part selected;
//    Delete and Backspace remove a character without completing again;
//  - Insert with a number looks the stored value of that number up and puts it in (a number
//    no value has leaves the box as it is); with anything else (or nothing) it opens the
//    stored values' dialog on the text;
//  - the button beside the box (when given) opens the dialog; OK puts the chosen value in,
//    the cursor at the end and the focus in the box.
// The type is asked for each time, so a screen can change it with its kind.

#include "core/UOperation.h"
#include "platform/widgets/Forward.h"
#include "shell/UDefined_Value.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>

class QModelIndex;
class QWidget;
namespace grid {
class GridView;
struct GridColumn;
}

void ConnectDetailButtons(grid::GridView* view, std::function<void(int)> onButton);
void ShowDimensionColumns(grid::GridView* view);
// The columns a goods line shows alike in every document grid: the detail buttons
// ("جزئيات کالا", 130), and the dimensions (K_Num, K_Height, K_Width, K_Thickness, 60 each).
grid::GridColumn DetailColumn(bool readOnly = true);
QList<grid::GridColumn> DimensionColumns(bool readOnly = true);
QPushButton* DocumentSection(QWidget* owner, const QString& text, const char* name);
// A row of the window's buttons at the leading edge, none a default button, put into root.
void AddButtonRow(QBoxLayout* root, std::initializer_list<QPushButton*> buttons);
// The description box and its button ("...", no focus) in a row of their own.
QHBoxLayout* DescriptionRow(QLineEdit* box, QToolButton* button);
QToolButton* ValuesButton(QWidget* owner, const char* name);
int BrowseStep(int key, const QWidget* focus, const QWidget* numberBox);
void DeleteTemporaryDocument(qint32 id, const QString& who, const QString& failText);
// What the window shows of a temporary document's header (dbo.Tmp_HeaderFacts): Items (0
// without the header), Sum_Price, Tarikh_faktor, Note. A database error is raised.
TRecord TmpHeaderFacts(qint32 id);
// The same for several documents at once (the ids of 0 left out).
void DeleteTemporaryDocuments(const QList<qint32>& ids, const QString& who, const QString& failText);
extern const TOperation kWriteTmpHeader;
// A transfer's temporary pair of lines (Havaleh_Id, Resid_Id, Row_Id: the dispatch line's
// row id, which the receipt line names).
extern const TOperation kDelTmpTransferPair;
// A line's shipment rows (TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code).
extern const TOperation kDelTmpLineShipments;
// The viewers' notes: a stored receipt's or dispatch note's description (Type_ghabz, NuGhabz,
// Note) and "sent whole" mark (ErsalKamel 'Y' or 'N'), a stored consumption document's
// description (NuFz, Note), a temporary document's description (Id, Note; an empty one as
// none) and, with Set_Trans, its recorder (Trans_Name).
extern const TOperation kSetGhabzNote;
extern const TOperation kSetGhabzErsalKamel;
extern const TOperation kSetFzNote;
extern const TOperation kSetTmpHeaderNote;
// The print of an issued receipt or dispatch note by its number on a template of the group
// ("Resid_Kala_S", "Havaleh_Kala_S", an invoice's "Resid_Kala_M" ...), with the receipt's
// and note's own variable; faxed when asked. False when nothing was printed.
bool PrintStockDocument(QWidget* form, const QString& group, int number, bool fax);

class TDescriptionBox : public QObject {
    Q_OBJECT
public:
    TDescriptionBox(QLineEdit* box, QToolButton* button, std::function<TDefined_Value_Type()> type,
                    const QString& who);

    void Insert();          // the Insert key
    void OpenStoredValues();  // the button

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void typed(const QString& text);
    void put(const QString& text, bool selectTail, int typedLength);

    QLineEdit* box_;
    std::function<TDefined_Value_Type()> type_;
    QString who_;
    bool fromCode_ = false;  // the box's next change is ours
};

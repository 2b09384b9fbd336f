#pragma once
// The goods check before a load leaves: TFCheckHavaleKala (the main window's
// CheckListHavale) loads a dispatch note that has no shipment yet, and while the check
// runs every scanned item (a barcode, a user, technical or goods code, or a label scale's
// barcode with its weight) or a line moved by hand is matched against the note's lines.
// Only when every line is matched and nothing foreign was scanned may the keeper enter the
// shipment's details and issue one shipment of every line at its full quantity
// (New_SendGhabz). The lines, the matched rows and the foreign items are the screen's own
// memory tables.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"

class TFCheckHavaleKala : public TQxForm {
    Q_OBJECT
public:
    explicit TFCheckHavaleKala(QWidget* owner = nullptr);

    // A line of the note: what is still to be matched (K_Num, may go below 0) and what was.
    struct Line {
        qint64 DRowID = 0, RowID = 0;
        QString K_Code, A_Code, K_Name, A_Name;
        bool Point = false;
        Quantity K_Qty1, K_Num, Matched;
        bool HasMatch = false;
    };
    QList<Line> Lines;
    QList<std::pair<QString, QString>> NotFound;  // the scanned text, the goods name
    int NoteId = 0;
    bool Checking = false;
    bool KalaIsBAB = false;   // the last scan was a scale barcode
    qint64 FindID = -1;       // the line found
    QString FindCode;         // the goods found

    QLineEdit* E_Number;      // "شماره قبض :"
    QPushButton *B_First, *B_Prior, *B_Next, *B_Last;
    QLabel *L_Note, *L_Items, *L_Name, *L_Date;
    QPushButton* B_Start;     // "شروع فرآیند  F2"
    QLineEdit* E_Scan;        // "جستجوي کالا :"
    grid::GridView* G_Havale; // "کالاهای حواله"
    QPushButton* B_Transfer;  // "انتقال"
    grid::GridView* G_Select; // the matched rows
    QPushButton *B_Decrease, *B_Increase, *B_DelSelect, *B_EditSelect;
    grid::GridView* G_NotFound; // "کالاهای یافت نشده"
    QPushButton *B_DelNotFound, *B_DelAllNotFound;
    QPushButton* B_Confirm;   // "تاييد Ctrl+S"
    QPushButton* B_Back;      // "Esc  بازگشت"
    QFrame* Pn_Send;          // "مشخصات ارسال"
    ui::SolarDateEdit* E_date;
    QLineEdit *edtNuBarName, *E_Driver, *edtDriverTel, *E_CarName, *E_CarNu, *edtBaskool, *edtOther, *E_Desc;
    QPushButton *B_Issue, *B_PanelBack;

    db::MemTable TmpHavaleKala;  // DRowID, K_Code, A_Code, K_Name, A_Name, K_Num, Point_Flag
    db::MemTable TmpSelectKala;  // the same, K_Num matched
    db::MemTable MsNotFound;     // Code, K_Name

    // Enter in the number box: the note of that number among those open for checking.
    void LoadNumber();
    // The navigator: 0 first, 1 prior, 2 next, 3 last.
    void Navigate(int section);
    void Start();
    // Enter in the scan box.
    void Scan();
    void Transfer();          // the current line's whole remainder
    void Increase();
    void Decrease();
    void DeleteSelected();    // F3
    void EditSelected();      // F4
    void DeleteNotFound(bool all);
    void EndCheck();          // Ctrl+S
    void Issue();
    void HidePanel();
    void Reset();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void move(Line& l, Quantity q);
    void showLists();
    Line* lineOf(qint64 drowid);
    Line* currentMatched();
    QList<int> openNotes();
    void loadNote(int number);
    void setChecking(bool on);
};

void RegisterCheckHavaleScreens();

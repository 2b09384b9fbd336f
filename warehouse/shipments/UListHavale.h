#pragma once
// Shipments of dispatch notes: the list TFListHavale (the main window's ErsalHavale) of the
// issued dispatch notes whose counter-party is a party, with their sending state, their
// lines and their shipments; F2 records a shipment of goods not yet sent in the dialog
// TFHavaleErsal_NE (New_SendGhabz, which the server counts against what is left), F3
// deletes one (Del_SendGhabz), Ctrl+P prints the current note's shipments and the report
// button the period's. The goods a shipment carries are chosen in the dialog's own memory
// table and handed to the procedure as arrays (the line's D_Havaleh.RowID, its quantity).

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "core/UOperation.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"

class TPatternBox;

extern const TOperation kNewSendGhabz;  // New_SendGhabz;1 (its ten texts, Line_RowID, Line_Qty)
extern const TOperation kDelSendGhabz;  // Del_SendGhabz;1 (Id_Ersal)

// A line chosen for a shipment.
struct TSendLine {
    qint64 DRowID = 0;
    QString K_Code, A_Code, K_Name, A_Name;
    Quantity K_Num;
};

// The boxes of a shipment's header, wherever they are typed (the dialog, the goods
// check's panel), and New_SendGhabz's record of them with the lines: each D_Havaleh.RowID
// and its quantity.
struct TShipmentBoxes {
    ui::SolarDateEdit* date;
    QLineEdit *driver, *carName, *carNu, *desc, *baskool, *driverTel, *barName, *other;
};
TRecord ShipmentRecord(int idHavaleh, const TShipmentBoxes& boxes, const QList<std::pair<qint64, Quantity>>& lines);

// The shipment's fields and goods: the dialog's header boxes and its chosen lines.
class TFHavaleErsal_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFHavaleErsal_NE(int idHavaleh, QWidget* owner = nullptr);

    int ID_Havaleh;
    ui::SolarDateEdit* E_date;  // "تاريخ ارسال :"
    QLineEdit* edtNuBarName;    // "شماره بارنامه :"
    QLineEdit* E_Driver;        // "نام راننده :"
    QToolButton* B_Driver;      // the transport companies ( Insert )
    QLineEdit* edtDriverTel;    // "تلفن راننده :"
    QLineEdit* E_CarName;       // "نام ماشين :"
    QLineEdit* E_CarNu;         // "شماره ماشين:"
    QLineEdit* edtBaskool;      // "قبض باسکول :"
    QLineEdit* E_Desc;          // "شرح ارسال :"
    QLineEdit* edtOther;        // "سایر مشخصات :"
    QLineEdit* E_SearchNotSend; // "جستجوي کالا :" over the not-sent list
    QLineEdit* E_SearchChosen;  // "جستجوي کالا :" over the chosen list
    grid::GridView* G_NotSend;  // "کالاهاي ارسال نشده"
    grid::GridView* G_Chosen;   // "کالاهاي انتخاب شده براي ارسال"
    QPushButton *B_AddOne, *B_AddAll, *B_RemoveOne, *B_RemoveAll;

    db::Query MsLines;          // the note's lines with what was shipped of their goods (:Id)
    db::MemTable MsSendKala;    // the not-sent list: RowID, A_Code, K_Code, K_Name1, Point_Flag, A_Name, NotSend
    db::MemTable TmpSendKala;   // the chosen rows: DRowID, K_Code, A_Code, K_Name, A_Name, K_Num
    QList<TSendLine> Chosen;

    // Reads the note's lines again (what other shipments took meanwhile) and rebuilds both lists.
    void Reload();
    // The transport companies' list for choosing the driver.
    void ChooseDriver();
    void AddOne();
    void AddAll();
    void RemoveOne();
    void RemoveAll();
    bool Validate() override;
    // The shipment's record for kNewSendGhabz.
    TRecord ShipmentRecord() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void rebuild();
    void add(const TSendLine& line);
    TPatternBox* notSendSearch_;
    TPatternBox* chosenSearch_;
};

class TFListHavale : public TQxForm {
    Q_OBJECT
public:
    explicit TFListHavale(QWidget* owner = nullptr);

    ui::SolarDateEdit* E_AzDate;   // "از تاريخ  :"
    ui::SolarDateEdit* E_TaDate;   // "تا تاريخ  :"
    QPushButton* B_Apply;
    QLineEdit* E_Name;             // "نام گيرنده :"
    QPushButton* B_Report;         // "چاپ گزارش  Ctrl+P"
    QPushButton* B_Back;           // "بازگشت  Esc"
    grid::GridView* cxGrid1;       // the dispatch notes
    grid::GridView* G_Lines;       // "اقلام فاکتور"
    grid::GridView* G_Ersal;       // "حواله های ارسالی"
    grid::GridView* G_ErsalLines;  // the current shipment's lines
    QLabel *L_CarName, *L_CarNu, *L_Note, *L_DriverTel, *L_Driver, *L_BarName;

    db::Query MsHavale;            // the notes between :AzDate and :TaDate (a day after the last)
    db::Query MsLines;             // :Id
    db::Query MsErsal;             // :Id
    db::Query MsErsalLines;        // :Id (Ersal_ID)

    // The dialog the shipment is recorded in; a test puts its own.
    std::function<bool(TFHavaleErsal_NE&)> ShowDialog;

    // Both dates valid: every list read again.
    void ApplyDates();
    void NewShipment();     // F2
    void DeleteShipment();  // F3
    void PrintShipment();   // Ctrl+P
    void PrintReport();     // "چاپ گزارش  Ctrl+P"

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void followNote();
    void followShipment();
    void printGroup(const QString& group, const std::function<void()>& variables);
    TPatternBox* nameFilter_;
};

void RegisterShipmentScreens();

#pragma once
// TFSelectKala_S ("مشخصات کالا"): one pair of a serial transfer (TFTransSerial): the serial
// that leaves the warehouse ("خروجي"), picked from the goods' serials in stock there, and the
// new serial that replaces it ("ورودي"), typed with its warranty dates (Solar "yyyy/mm/dd",
// "0000/00/00" for none; the start proposed as today, the end as today + 100 days). A pair
// always moves one unit. The serial search and the incoming serial are Latin boxes: the
// English layout while they have the focus, the previous one back on leaving.
//
//   TFSelectKala_S d(this);
//   d.SetGoods(a, aName, k, kName, perBox);    // the serials in stock open
//   d.PresetFromPair(tmpH, tmpR, rowId);       // editing a pair: both serials, no dates
//   if (ui::ExecModal(d) == QDialog::Accepted) write both sides (WriteSerialSide)
//
// "تائید" checks, in order: an outgoing serial, an incoming serial, the warranty start and
// end each valid or "0000/00/00", the start not after the end when both are given, and the
// incoming serial unknown in every warehouse.

#include "platform/db/Query.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"
#include "warehouse/documents/USelectKala_MC.h"

#include <QDialog>
#include <functional>

inline const QString kMsgSNoSerials = QStringLiteral("از کالاي مورد نظر هيچ شماره سريالي موجود نمي باشد");
inline const QString kMsgSSerialNotFound = QStringLiteral("شماره سريال وارد شده در سيستم موجود نمي باشد.");
inline const QString kMsgSNoOut = QStringLiteral("سريال مورد نظر براي خروج را انتخاب کنيد");
inline const QString kMsgSNoIn = QStringLiteral("سريال مورد نظر براي ورود را انتخاب نمائيد.");
inline const QString kMsgSBadStart = QStringLiteral("تاريخ شروع گارانتي راصحيح وارد نمائيد");
inline const QString kMsgSBadEnd = QStringLiteral("تاريخ پايان گارانتي را صحيح وارد نمائيد");
inline const QString kMsgSStartAfterEnd = QStringLiteral("تاريخ شروع گارانتي  بايد از تاريخ پايان گارانتي كوچكتر باشد");
inline const QString kMsgSKnown = QStringLiteral("اين شماره سريال قبلا در سيستم وارد شده است و تکراري مي باشد.");
inline const QString kMsgSNotStored = QStringLiteral("خطا در ذخيره اطلاعات در بانک\rلطفا با verozizi کاهیلا تماس بگيريد");
// A warranty date that is not given.
inline const QString kNoWarrantyDate = QStringLiteral("0000/00/00");

// One side's serial and its warranty dates as the boxes show them.
struct TSerialChoice {
    QString SerialNu, BWar, EWar;
};

class TFSelectKala_S : public TTransferPairDialog {
    Q_OBJECT
public:
    explicit TFSelectKala_S(QWidget* owner = nullptr);

    db::Query MsSerials;                     // the goods' serials in stock in the warehouse
    grid::GridView* TvSerials;               // "سريال هاي موجود از كالا"
    ui::LatinEdit* cxTextEdit2;              // "جستجوي شماره سريال :"
    QLineEdit *CxSelectedSerial, *CxSelectedBWar, *CxSelectedEWar;
    ui::LatinEdit* CxSerialNu;               // "شماره سريــــال  :"
    ui::SolarDateEdit *cxBWar, *CxEWar;      // "شروع گارانتي  :", "پايان گارانتي :"
    QPushButton *BtnOk, *BtnCancel;          // "تائید", "انصراف"

    void SetGoods(const QString& a, const QString& aName, const QString& k, const QString& kName, Quantity perBox);
    void PresetFromPair(int tmpHavaleh, int tmpResid, qint64 rowId);
    // The grid's current serial as the outgoing one (Enter, double click).
    void ChooseCurrent();
    // The serial search: the serial exactly as typed (Enter, Left, Down).
    void SearchSerial();
    // "تائید": the checks, then OK.
    void Confirm();

    TSerialChoice Outgoing() const;
    TSerialChoice Incoming() const;

protected:

private:
    void choose();
};

// Writes one side of a pair into temporary document tmpId: the serial row (TmpDetail_RowId
// 0), then the side's line through writeLine, which attaches it. False, after its message,
// without a serial, when the row was not written or writeLine gave false.
bool WriteSerialSide(int tmpId, const QString& a, const QString& k, const TSerialChoice& c,
                     const std::function<bool()>& writeLine);

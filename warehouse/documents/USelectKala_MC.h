#pragma once
// TFSelectKala_MC ("مشخصات کالا"): one pair of a model/colour transfer (TFTransModel): the
// model and colour the goods leave ("خروجي"), the model and colour they enter ("ورودي"),
// and the quantity. Both sides choose among the models of Model_Inventory of the warehouse
// and goods (so the incoming side offers only models with a stock row there) and, for a
// model with colours, among its colours of Color_Model_Inventory; a side's colour row shows
// only while its model has colours (the lone model row then stands in the middle of its
// side). Opening a list's drop-down clears its text and code label.
//
//   TFSelectKala_MC d(this);
//   d.SetGoods(a, aName, k, kName, perBox);    // the lists open
//   d.PresetFromPair(tmpH, tmpR, rowId);       // editing a pair
//   if (ui::ExecModal(d) == QDialog::Accepted) write both sides (WriteModelSide)
//
// "قبول" checks, in order: the outgoing model, its colour (when the row shows), the
// incoming model and colour, not the same variant on both sides, a quantity not 0, not
// below 0 and not above the outgoing colour's (or model's) stock.

#include "platform/db/Query.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <functional>

inline const QString kMsgMCNoOutModel = QStringLiteral("طرح مورد نظر براي خروج را انتخاب کنيد");
inline const QString kMsgMCNoOutColor = QStringLiteral("طرح مورد نظر براي خروج داراي رنگ مي باشد آنرا انتخاب کنيد");
inline const QString kMsgMCNoInModel = QStringLiteral("طرح مورد نظر براي ورود را انتخاب کنيد");
inline const QString kMsgMCNoInColor = QStringLiteral("طرح مورد نظر براي ورود داراي رنگ مي باشد آنرا انتخاب کنيد");
inline const QString kMsgMCSameVariant = QStringLiteral("يک نوع را مي خواهيد جابه جا کنيد. بهتر است انجام ندهيد");
inline const QString kMsgMCNoQty = QStringLiteral("لطفا\" تعداد يا مقدار را وارد نماييد");
inline const QString kMsgMCNegativeQty =
    QStringLiteral("لطفاً مقدار انتخابي جهت جابه جابي را عوض نماييد\rاين مقدار بايد بزرگتر از صفر باشد");
inline const QString kMsgMCAboveStock = QStringLiteral("مقدار مورد درخواست بيشتر از موجودي مي باشد");

// One side's choice: the model and, while the side's colour row shows, the colour.
struct TModelColorChoice {
    QString M_Code, C_Code;
    bool colourRow = false;
};

// What both pair dialogs of a transfer inside a warehouse (models and colours, serials)
// show first and keep: the warehouse's code and name, the goods' code and name (Label16,
// Label17, Label6, Label4, made by NewPickerHead), the goods' units per box.
class TTransferPairDialog : public QDialog {
public:
    using QDialog::QDialog;

    QLabel *Label16 = nullptr, *Label17 = nullptr;   // "کد انبار :", "نام انبار :"
    QLabel *Label6 = nullptr, *Label4 = nullptr;     // "کد کالا :", "نام کالا :"
    Quantity K_NuInBox;                              // 0 when editing
    QString WarehouseCode() const { return a_; }
    QString GoodsCode() const { return k_; }

protected:
    // The warehouse and goods shown and kept.
    void ShowGoods(const QString& a, const QString& aName, const QString& k, const QString& kName, Quantity perBox);
    // A check's refusal: the text, then the box it is about (a list dropped down when asked,
    // a quantity selected); false.
    bool refuse(const QString& text, QWidget* focus, bool dropDown = false);
    QString a_, k_;
};

class TFSelectKala_MC : public TTransferPairDialog {
    Q_OBJECT
public:
    explicit TFSelectKala_MC(QWidget* owner = nullptr);

    ui::LookupBox *Lookup_Model_KH, *Lookup_Color_KH, *Lookup_Model_VAR, *Lookup_Color_VAR;
    QLabel *Lb_Model_KH, *Lb_Color_KH, *Lb_Model_VAR, *Lb_Color_VAR;   // "کد طرح:", "کد رنگ:"
    QWidget *Pa_Model_kh, *Pa_Color_KH, *Pa_Model_VAR, *Pa_Color_VAR;
    ui::CurrencyEdit* CxQuantity;    // "تعداد يا مقدار :"
    QPushButton *BtnOk, *BtnCancel;  // "قبول", "انصراف"
    db::Query MsModelKH, MsColorKH, MsModelVAR, MsColorVAR;

    // The warehouse and goods; both model lists open on them, the colour rows hidden.
    void SetGoods(const QString& a, const QString& aName, const QString& k, const QString& kName, Quantity perBox);
    // Editing the pair whose dispatch line is rowId: both sides' models and colours and the
    // quantity as the pair's lines hold them.
    void PresetFromPair(int tmpHavaleh, int tmpResid, qint64 rowId);
    // A side's model chosen (or left), a colour chosen (or left): as a person's choice does.
    void ModelChosen(bool outgoing);
    void ColorChosen(bool outgoing);
    // "قبول": the checks, then OK.
    void Confirm();

    TModelColorChoice Outgoing() const;
    TModelColorChoice Incoming() const;
    Quantity Qty() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Side {
        ui::LookupBox *model, *colour;
        QLabel *modelCode, *colourCode;
        QWidget *modelRow, *colourRow;
        db::Query *models, *colours;
    };
    Side side(bool outgoing) const;
    void openColours(const Side& s, const QString& model);
    void hideColours(const Side& s);
    TModelColorChoice choice(bool outgoing) const;
    void presetSide(bool outgoing, int tmpId, const QString& lineCondition, qint64 rowId);
};

// What both pickers show first: the warehouse's code and name, the goods' code and name
// (Label16, Label17, Label6, Label4); and their OK and Cancel buttons (BtnOk, BtnCancel;
// Cancel rejects, OK is the caller's to connect).
QGridLayout* NewPickerHead(QWidget* owner, QLabel*& a, QLabel*& aName, QLabel*& k, QLabel*& kName);
QHBoxLayout* NewPickerButtons(QDialog* owner, const QString& okText, QPushButton*& ok, QPushButton*& cancel);

// Writes one side of a pair into temporary document tmpId: the colour row (Model_RowId 0),
// the model row and the colour attached to it (one unit: a refused model row keeps no
// colour row), then the side's line through writeLine, which attaches the model row. False,
// after its message, when a row was not written (a database error of the rows is told too)
// or writeLine gave false; a database error of writeLine is raised.
bool WriteModelSide(int tmpId, const QString& a, const QString& k, const TModelColorChoice& c, Quantity qty,
                    const std::function<bool()>& writeLine);

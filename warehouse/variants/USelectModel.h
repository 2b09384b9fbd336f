#pragma once
// The quantity of one model of a line (caption "مشخصات طرح کالاي انتخاب شده"). It writes no
// model row: the model choice TFFactorModel fills it, shows it modally and, after OK, writes
// the quantity. For a model with colours it opens the colour choice (F10, the header
// section, or Enter while the colours do not add up), whose rows are written at once; left
// without OK it removes the colours of a model that has no row yet (Del_Non_Selected_Color)
// and refuses to close while a model row's colours were changed.
//
//   TFSelectModel d(this);
//   d.TmpFactorId = doc; d.TmpModelRowId = 0;          // the model row's AutoId, 0: none yet
//   d.SelectedAnbarCode = a; d.SelectedKalaCode = k; d.SelectedAnbarName = ...; ...
//   d.SetModel(code, name, stock, hasColor); d.SetSelectable(requested - selected);
//   if (ui::ExecModal(d) == QDialog::Accepted) write(d.EnteredQty());

#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"
#include "warehouse/variants/USubRowStore.h"

#include <QDialog>
#include <QString>

#include <memory>

// The quantity dialog's refusals, which the stock-taking one shares.
inline const QString kMsgModelZero = QStringLiteral("لطفا\" تعداد يا مقدار طرح مورد نظر را وارد نماييد\r"
                                                    "اين مقدار نمي توان کوچکتر يا مساوي با صفر باشد");
inline const QString kMsgModelZeroForColors = QStringLiteral("لطفا\" ابتدا تعداد طرح درخواستي را تعيين نماييد");
inline const QString kMsgColorsWrong = QStringLiteral("رنگ هاي انتخاب شده صحيح نيست");
inline const QString kMsgColorsChangedSaveThem =
    QStringLiteral("شما تعداد رنگ هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد رنگها را به حالت قبل در آوريد\r"
                   "يا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند");
inline const QString kMsgColorsChangedPutBack =
    QStringLiteral("شما تعداد رنگ هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد رنگ کالاها "
                   "را به فرم اوليه باز گردانيد.");

class TFFactorColor;

class TFSelectModel : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectModel(QWidget* owner = nullptr);

    int TmpFactorId = 0;
    qint64 TmpModelRowId = 0;
    QString SelectedAnbarName, SelectedKalaName, SelectedAnbarCode, SelectedKalaCode;
    // The line (a tag's line; 0 for a temporary one, whose colour rows name none), whose
    // line it is and the texts of its writes.
    qint64 LineRowID = 0;
    variants::TSubRowOwner Owner = variants::TSubRowOwner::TmpLine;
    variants::TSubRowWording Wording;
    // Whether a quantity above the model's stock is refused where the stock is controlled,
    // and whether the quantity is held within what may still be chosen for every line (else
    // for the lines that take goods out).
    bool StockLimited = true;
    bool AlwaysSelectable = false;
    // The colours entered match the quantity.
    bool Correct_Selected_Color = false;

    QLineEdit* EdMCode;        // "کد طرح :"
    QLineEdit* EdMName;        // "نام طرح :"
    QLineEdit* EdMojodi;       // "موجودي طرح : "
    QLineEdit* EdSelectable;   // "تعداد قابل انتخاب :"
    ui::CurrencyEdit* CxQuantity;   // "تعداد يا مقدار :"
    QLabel* HeaderColor;       // "F10 = ورود رنگهاي مختلف اين طرح از کالا"
    QPushButton* BtnOk;        // "تاييد"
    QPushButton* BtnCancel;    // "انصراف"

    // The model's code, name and stock, and whether the colour section can be clicked.
    void SetModel(const QString& code, const QString& name, Quantity stock, bool hasColor);
    void SetSelectable(Quantity q);
    Quantity EnteredQty() const;
    void SetEnteredQty(Quantity q);
    bool HasColor() const { return hasColor_; }

    // Fills the colour choice of this model from this dialog.
    void AssgingVlaueToColorForm(TFFactorColor& f);
    // The colour choice (F10 or the section): true when the colours add up afterwards.
    bool ChooseColors();
    // "تاييد": the checks, then OK.
    void Confirm();
    // Esc, "انصراف" and the window's close.
    void reject() override;

protected:
    virtual std::unique_ptr<TFFactorColor> NewColourDialog();
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    Quantity Selectable() const { return selectable_; }

protected:
    bool refuse(const QString& text);
    variants::TSubRowStore subRows() const;

private:
    Quantity stock_, selectable_;
    bool hasColor_ = false;
};

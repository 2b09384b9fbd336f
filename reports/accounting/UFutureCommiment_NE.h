#pragma once
// The commitment dialog TFFutureCommiment_NE "ايجاد و اصلاح تعهدات": the registration day,
// the party (its code from the counter-party picker, the name as typed or picked), the
// direction (the party's to us, ours to the party), the execution day, the type (a defined
// value of kind 15, a new one through the defined-values dialog), the amount and the
// description. The caller fills it, may disable the party's boxes, shows it and reads the
// boxes after OK; it writes nothing itself (the party statement's commitments tab and the
// commitments register call new_FutureCommiment, Edit_FutureCommiment).

#include "platform/db/Query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace ui {
class CurrencyEdit;
class LookupBox;
class SolarDateEdit;
}

class TFFutureCommiment_NE : public QDialog {
    Q_OBJECT
public:
    explicit TFFutureCommiment_NE(QWidget* owner = nullptr);

    ui::SolarDateEdit* CX_Date;      // "تاريخ ثبت :"
    QLineEdit* BE_GCode;             // "کد طرف حساب :"
    QToolButton* B_Pick;             // its "+"
    QLineEdit* Cx_GName;             // "نام طرف حساب :"
    QRadioButton* Rz_TU;             // "تعهد شخص به ما"
    QRadioButton* RZ_TO;             // "تعهد ما به شخص"
    ui::SolarDateEdit* Cx_RunDate;   // "تاريخ اجرا :"
    ui::LookupBox* L_Kind;           // "نوع تعهد :"
    QPushButton* B_NewKind;          // "( Insert )"
    ui::CurrencyEdit* Cx_Price;      // "مبلغ تعهد :"
    QLineEdit* Cx_Desc;              // "شــــرح :"
    QPushButton* B_Cancel;           // "انصراف  Esc"
    QPushButton* B_Ok;               // "تاييد  Ctrl+S"
    db::Query MsKind;                // the types

    // The party's boxes filled and, with lock, disabled.
    void SetParty(const QString& code, const QString& name, bool lock);
    // 'TU' or 'TO'.
    QString Kind() const;
    // The chosen type's id; null when none is chosen.
    QVariant TypeId() const;

    // Filled from a commitment row (the commitments' list or tab), the types read; the
    // party's boxes locked with lock.
    void FillFrom(const db::DataSet& row, bool lock);
    // The eight values new_FutureCommiment and Edit_FutureCommiment take after the row's id,
    // in their order: registration date, party code (NULL when empty), name, kind, type,
    // description (NULL when empty), execution date, amount.
    QVariantList Values() const;

    void PickParty();
    void NewType();
    // The checks before OK: the two dates and the name.
    void Confirm();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

inline const QString kMsgCommimentBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد");
inline const QString kMsgCommimentNoName = QStringLiteral("نام طرف حساب را وارد نمائيد.");

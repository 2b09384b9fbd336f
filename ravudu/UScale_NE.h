#pragma once
// The scale editor: name, network address (the mask of four groups of three digits), port
// and location. It takes a record (Scale_Name, Scale_IP, Scale_Port, S_Location) in and gives
// it back; the scale screen runs New_Scale / Edit_Scale.

#include "core/UBaseForm.h"

class QLineEdit;
namespace ui {
class DigitEdit;
}

inline const QString kMsgScaleNameEmpty = QStringLiteral("نام ترازو را وارد نمائيد");
inline const QString kMsgScalePortEmpty = QStringLiteral("پورت اتصال را وارد نمائيد.");
inline const QString kMsgScaleAddressEmpty = QStringLiteral("آدرس شبکه را وارد نماييد.");
inline const QString kMsgScaleAddressWrong = QStringLiteral("آدرس شبکه صحيح نمي باشد");

class TFScale_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFScale_NE(QWidget* owner = nullptr);
    QLineEdit* E_Name;
    QLineEdit* E_IP;
    ui::DigitEdit* E_Port;
    QLineEdit* E_Location;
    // The address as the mask shows it: "000.000.000.000" when nothing was typed.
    QString Address() const;
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;
};

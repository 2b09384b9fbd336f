#pragma once
// The web-site fields of a goods item shown in the web shop: the dialog TFkalaWeb_NE (the
// description, three pictures small, medium and large, each kept as the chosen file's
// bytes with its kind and no size limit, and the rating from 1 to 5) and its opener,
// OpenGoodsWebProperties, which checks the right and the goods item's web flag, loads the
// fields, shows the dialog and saves through UpdateKalaProperty;1 and the rating's update
// of KalaId, in one transaction. The dialog's confirm key is Ctrl+P.

#include "goods/UGoodsDialog.h"
#include "platform/widgets/Forward.h"

class TPictureBox;

class TFkalaWeb_NE : public TCtrlPDialog {
    Q_OBJECT
public:
    explicit TFkalaWeb_NE(QWidget* owner = nullptr);

    QLineEdit* CX_Code;
    QLineEdit* Cx_Name;
    TPictureBox* Image1;   // small
    TPictureBox* Image2;   // medium
    TPictureBox* Image3;   // large
    QDoubleSpinBox* Cx_Rate;
    QPlainTextEdit* Cx_Desc;

    // The description's check.
    bool Validate() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The web-site fields of the goods item: refused without the goods entry's web right
// (the operation refusal) and for a goods item not shown on the web site ("اين کالا جهت
// نمايش در وب سايت غير فعال است."); otherwise the dialog, and on OK the save with its
// messages. True when the fields were saved.
bool OpenGoodsWebProperties(QWidget* owner, const QString& kCode);

void RegisterKalaWeb();

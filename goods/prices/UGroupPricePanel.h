#pragma once
// The group price change of the goods management screen, "تغيير قيمت کالاها بصورت گروهي": a
// modal panel over the list (the rest of the screen takes no input while it is shown) that
// raises or lowers chosen tiers of all goods, of a group or section, or of the goods whose
// name holds a text, by a percentage or an amount with its rounding, through one call of
// UpdateKPriceByGroup;1 (RunGroupPriceChange). Between two showings on one screen it keeps
// the operation and the rounding direction (as dynamic properties of its owner).

#include "goods/prices/UPriceTiers.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFGroupPricePanel : public QDialog {
    Q_OBJECT
public:
    explicit TFGroupPricePanel(QWidget* owner = nullptr);

    db::Query MsGroup, MsSection;
    QRadioButton* Rb_All;          // "تغییر قیمت بر روی تمامی کالا"
    QRadioButton* Rb_Group;        // "تغيير قيمت بر اساس گروه و يا بخش کالا :"
    QRadioButton* Rb_Name;         // "تغيير قيمت بر اساس نام کالا :"
    ui::LookupBox* CxGroup;
    ui::LookupBox* CxItem;
    QLineEdit* E_Name;             // "قسمتي از نام کالاها :"
    TPriceChangeBox* Change;
    QPushButton* B_Ok;             // "تائيد"
    QPushButton* B_Cancel;         // "انصراف"

    void ScopeChanged();
    void GroupChosen();
    // "تائيد": the checks, the question, the call; the panel closes after the call whatever
    // its outcome. False when a check or the question kept it open.
    bool Confirm();
    // The arguments the panel's choices give.
    TGroupPriceChange Arguments() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
};

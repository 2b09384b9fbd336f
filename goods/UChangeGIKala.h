#pragma once
// The new group and section for the goods ticked on the goods management screen: the
// dialog TFChangeGIKala asks for a group, then one of its sections, and after a yes to its
// question closes with OK and the section's code in SelectedGiCode (read by the screen as
// a property). It writes nothing. Its confirm key is Ctrl+P.

#include "goods/UGoodsDialog.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TFChangeGIKala : public TCtrlPDialog {
    Q_OBJECT
    Q_PROPERTY(QString SelectedGiCode MEMBER SelectedGiCode)
public:
    explicit TFChangeGIKala(QWidget* owner = nullptr);

    // The section chosen, once the dialog closed with OK.
    QString SelectedGiCode;

    db::Query MsGroup;    // GI_Code, GI_Name of the groups
    db::Query MsItem;     // GI_Code, GI_Name of the chosen group's sections
    ui::LookupBox* CxGroup;
    ui::LookupBox* CxItem;

    void GroupChosen();
    // A section chosen and a yes to the question: SelectedGiCode is set.
    bool Validate() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

void RegisterChangeGIKala();

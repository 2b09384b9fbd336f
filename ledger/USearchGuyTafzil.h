#pragma once
// TFSearchGuyTafzil: the picker of a party's own detail accounts ("انتخاب تفضيل يگانه از
// اشخاص"), in two steps: the parties the user may see, then the detail accounts linked to
// the chosen party (Guys_Acc). The two search boxes filter the page shown, without regard
// to case. The opener reads AccCode() and AccName() after OK.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

class TFSearchGuyTafzil : public TQxDialog {
    Q_OBJECT
public:
    explicit TFSearchGuyTafzil(QWidget* owner = nullptr);
    ~TFSearchGuyTafzil() override;

    db::StoredProc MsGuys;     // the visible parties (Guy_Code, G_Name shown)
    db::StoredProc MsTafzil;   // Acc_Code, Acc_Name, P_Code, PName
    QStackedWidget* Pages;
    grid::GridView* GridGuys;
    grid::GridView* GridTafzil;
    QLabel* L_GuyName;
    QLineEdit* E_Name;
    QLineEdit* E_Code;
    QPushButton *B_Ok, *B_Party, *B_Back;

    int ShowModal();
    bool OnDetailPage() const;
    // Ctrl+S, Enter, a double click: the party's detail accounts, or (detail page) OK.
    void Confirm();
    // F2: back to the parties.
    void BackToParties();
    QString AccCode() const;
    QString AccName() const;

protected:
    // The first showing: the parties the user may see read, the name's focus.
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void applyFilter();
    db::StoredProc& shown();
    QString nameField() const;
    QString codeField() const;
    QString namePattern_, codePattern_;
};

inline const QString kMsgNoPartyToChoose = QStringLiteral("هيچ داده اي براي انتخاب وجود ندارد.");
inline const QString kMsgNoDetailToChoose = QStringLiteral("هيچ تفصيل يگانه اي براي انتخاب وجود ندارد.");

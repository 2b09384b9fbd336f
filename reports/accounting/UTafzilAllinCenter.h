#pragma once
// The cost-centre lists of free detail accounts, without a period (the kept turnovers of
// the year: dbo.usp_RepFTafzillInAllCenter, dbo.usp_RepSelectedFreeTafzil):
//   - TFTafzilAllinCenter: one free detail account, chosen in its panel, in every cost
//     centre: per centre its posting account's full name, code, debit and credit, into the
//     result table RepTafzilInACenter by position;
//   - TFRep_MultiFTafzil: one cost centre, chosen in its panel, then the free detail
//     accounts ticked in its check list (in the order of the centre's list): per account
//     its code, name, debit and credit; nothing ticked empties the grid without asking the
//     server.
// Both: F2 the panel, F5 compute, Ctrl+P print (its drop-down the grid's exports), Esc the
// panel's back or the screen's close; the grid's layout under the screen's name.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TPickPanel;
namespace grid {
class GridView;
}

// What the two screens share: the labels of the choice, the commands, the grid and the
// footer strip's one section (F2).
class TFCostCentreList : public TQxForm {
    Q_OBJECT
public:
    QLabel* LbCode;      // LbCodeTafzil / LbCodeExc
    QLabel* LbName;      // LbNameTafzil / LbNameExc
    QPushButton* BitBtn3;   // compute
    QToolButton* BitBtn4;   // print, the exports below
    QPushButton* BitBtn5;   // close
    grid::GridView* Grid;
    TPickPanel* Panel;
    db::Query MsList;       // the panel's rows

    virtual void Compute() = 0;
    virtual void Print() = 0;
    void OpenPanel();

protected:
    TFCostCentreList(QWidget* owner, const QString& name, const QString& caption, const QString& codeCaption,
                     const QString& nameCaption, const QString& f2);
    // The panel's row chosen (the panel has rows).
    virtual void Choose() = 0;
    void place(QWidget* w, int stretch = 0);
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The widgets the panel covers.
    QList<QWidget*> covered() const;
    bool shown_ = false;
    bool listFirst_ = false;   // the panel opens with the focus in its list (else its search box)
    QWidget* body_;
};

class TFTafzilAllinCenter : public TFCostCentreList {
    Q_OBJECT
public:
    explicit TFTafzilAllinCenter(QWidget* owner = nullptr);
    QLineEdit* Edit1;            // "نام تفضيل :"
    db::MemTable Result;         // RepTafzilInACenter
    void Compute() override;
    void Print() override;

protected:
    void Choose() override;
};

class TFRep_MultiFTafzil : public TFCostCentreList {
    Q_OBJECT
public:
    explicit TFRep_MultiFTafzil(QWidget* owner = nullptr);
    QLineEdit* Edit1;            // "نام مرکز هزينه :"
    QListWidget* CheckList;      // "انتخاب تفضيل"
    QCheckBox* CheckAll;         // "انتخاب همه موارد"
    db::Query MsTafzil;          // the centre's free detail accounts: FT_Code, FT_Name, ExC_Code, Acc_Code
    db::Query MsResult;          // the procedure's rows
    QString TmpSelectedCode;     // the codes of the last computation, joined by ","
    void Compute() override;
    void Print() override;

protected:
    void Choose() override;
};

void RegisterCostCentreListScreens();

inline const QString kMsgNothingToChoose = QStringLiteral("هيچ داده اي براي انتخاب وجود ندارد.");
inline const QString kMsgCentreHasNoTafzil = QStringLiteral("داده اي براي انتخاب وجود ندارد");

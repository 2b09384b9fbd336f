#pragma once
// Secondary codes of goods (KalaOCode): the dialog TFKalaOCode with two pages, chosen by the
// opener (the tabs are hidden): "Tb_New" adds and deletes the secondary codes of one goods
// item (Add_KalaOCode;1, whose statuses tell which code of which goods item the text
// already is; the deletion a plain statement), "Tb_Search" lists every secondary code with
// its goods item, filtered by the goods name or by the code. The goods management screen
// opens it through the registry with the dynamic properties Page, Selected_KCode and
// KalaName; Esc closes it with OK, nothing is passed back.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TPatternBox;

// K_Code, K_OCode, Ref (the activity's reference: the secondary code, "(", the goods
// code, ")").
extern const TOperation kAddKalaOCode;
extern const TOperation kDelKalaOCode;

class TFKalaOCode : public TQxDialog {
    Q_OBJECT
    Q_PROPERTY(QString Page READ Page WRITE SetPage)
    Q_PROPERTY(QString Selected_KCode MEMBER KalaCode)
    Q_PROPERTY(QString KalaName MEMBER KalaName)
public:
    explicit TFKalaOCode(QWidget* owner = nullptr);

    // The goods item of the first page.
    QString KalaCode, KalaName;
    QString Page() const;
    // "Tb_New" or "Tb_Search", with the page's caption.
    void SetPage(const QString& page);

    QStackedWidget* Pages;
    QWidget* Tb_New;
    QWidget* Tb_Search;
    // The first page.
    QLabel* L_KalaCode;
    QLabel* L_KalaName;
    QLineEdit* Cx_KalaCode;
    QPushButton* B_Add;
    db::StoredProc MsOCode;           // Del, K_OCode of KalaCode
    grid::GridView* G_OCode;
    // The second page.
    QLineEdit* Cx_Name;
    QLineEdit* Cx_OCode;
    db::StoredProc MsAllOCode;        // K_Code, K_Name1, K_OCode
    grid::GridView* G_AllOCode;
    QPushButton* B_Back;

    // Centred in the work area; the page's list read, the focus in its first box.
    void FormShow() override;
    // The new code (the add button, Enter in its box).
    void AddCode();
    // The current row's code, after the question (its "حذف" cell, F3 in the grid).
    void DeleteCode();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void readCodes();
    TPatternBox* byName_;
    TPatternBox* byCode_;
};

void RegisterKalaOCode();

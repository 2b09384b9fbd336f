#pragma once
// Colours of goods: the list TFColor ("رنگ کالا") over the whole Color table and its dialog
// TFColor_NE. Creation and deletion are New_Color;1 and Del_Color;1; an edit writes the
// name and description directly. Which models have a colour is TFModel_Color's
// (UModel_Color.h), which Ctrl+F2 opens.

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

extern const TOperation kNewColor;   // C_Name, C_Desc
extern const TOperation kEditColor;  // C_Code, C_Name, C_Desc
extern const TOperation kDelColor;   // C_Code

class TFColor_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFColor_NE(QWidget* owner = nullptr);

    QLineEdit* E_Name;  // "نام رنگ :"
    QLineEdit* E_Desc;  // "شرح :"

    // The record's C_Name and C_Desc.
    bool Validate() override;
};

class TFColor : public TListForm {
    Q_OBJECT
public:
    explicit TFColor(QWidget* owner = nullptr);

    db::Query MsColor;  // C_Code, C_Name, C_Desc; ordered by the column whose title was clicked
    QPushButton* B_Assign;  // "تخصيص رنگ Ctrl+F2"
    QToolButton* B_Export;
    QPushButton* B_PrintList;

    // Ctrl+F2: the model-colours screen (the right to assign colours to models).
    void AssignColours();
    // The list ordered by the field, ascending, or descending when it was so already.
    void SortBy(const QString& field);

private:
    std::function<void()> assign_;
    QString order_ = QStringLiteral("C_Code");
    bool descending_ = false;
};

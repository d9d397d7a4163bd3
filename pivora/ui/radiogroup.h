// A framed group of radio buttons read and set by item index, with a click signal that fires
// only for the user's choice.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

namespace pivora {

class TRadioGroup final : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr)
        : QGroupBox(caption, parent), F_Buttons(new QButtonGroup(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 4, 6, 4);
        layout->setSpacing(2);
        for (int i = 0; i < items.size(); ++i) {
            auto *button = new QRadioButton(items[i]);
            F_Buttons->addButton(button, i);
            layout->addWidget(button);
        }
        connect(F_Buttons, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
    }

    int ItemIndex() const { return F_Buttons->checkedId(); }
    void SetItemIndex(int index)
    {
        if (QAbstractButton *button = F_Buttons->button(index))
            button->setChecked(true);
    }
    QRadioButton *Item(int index) const { return qobject_cast<QRadioButton *>(F_Buttons->button(index)); }

signals:
    void Clicked(int index);

private:
    QButtonGroup *F_Buttons;
};

} // namespace pivora

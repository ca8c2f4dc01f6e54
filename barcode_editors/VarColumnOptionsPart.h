#ifndef VARCOLUMNOPTIONSPART_H
#define VARCOLUMNOPTIONSPART_H

#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class VirLineEdit;

// A one-line picker of the columns of a loaded data file: 30 column
// options shown five at a time between "<<" and ">>", each unavailable,
// available or current, and a notice in place of the options while there
// are no columns. A click on an option is reported, not acted on: the
// receiver decides what selecting an available option or creating an
// unavailable one means.
//
// Counts are held to the 30 options (a larger one acts as 30, a negative
// one as 0); option indices outside 0..29 are ignored.
class VarColumnOptionsPart : public QWidget
{
    Q_OBJECT
public:
    static constexpr int OptionCount = 30;
    static constexpr int GroupSize = 5;

    enum class State { Unavailable = 0, Available = 1, Current = 2 };

    explicit VarColumnOptionsPart(QWidget *parent = nullptr);

    // A new data file of `count` columns: the notice shows `notice` when
    // there are none, every option becomes unavailable, group 0 shows.
    void setColumns(int count, const QString &notice);
    // Shows options 5 x group .. 5 x group + 4 that lie below the count.
    void setPage(int group);
    // Available, or back to unavailable; the group shown stays.
    void setOptionEnabled(int index, bool enabled);
    // The option becomes the one current option and its group shows.
    void setCurrentOption(int index);

    State state(int index) const;
    int columnCount() const { return m_columnCount; }
    int currentGroup() const { return m_group; }

signals:
    // An available or current option was clicked (n from 0).
    void clickedOpteions_select(int n);
    // An unavailable option was clicked.
    void clickedOpteions_create(int n);

private slots:
    void options_mouseRelease();
    void left_Button_Clicked();
    void right_Button_Clicked();

private:
    void setState(int index, State state);
    static bool isOption(int index) { return index >= 0 && index < OptionCount; }

    QLabel *caption_Label = nullptr;
    QLabel *notice_Label = nullptr;
    QPushButton *left_Button = nullptr;  // "<<", child of the notice
    QPushButton *right_Button = nullptr; // ">>", child of the notice
    std::array<VirLineEdit *, OptionCount> m_options {};
    std::array<State, OptionCount> m_states {};
    int m_columnCount = 0;
    int m_group = 0;

    Q_DISABLE_COPY(VarColumnOptionsPart)
};

#endif // VARCOLUMNOPTIONSPART_H

#ifndef DEVPRINTMAP_H
#define DEVPRINTMAP_H

#include "model/ComPrintMap.h"

class DevPrintMap : public ComPrintMap
{
    Q_OBJECT
public:
    explicit DevPrintMap(QObject *parent = nullptr);

    // The reported geometry, then "joinMode" and "overlap".
    bool fromJson(const QJsonObject &obj) override;
    // Only the head-joining settings; the reported values are never written.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int joinMode() const { return m_joinMode.value; }
    int overlap() const { return m_overlap.value; }
    void setJoinMode(int mode);
    void setOverlap(int overlap);

signals:
    // The printable height changed; the sheet and the canvas scale follow it.
    void sheetValidHeightChange();

private slots:
    void receiveSlot();

private:
    auto fields();

    IntField m_joinMode {1}; // "joinMode": 0 single head, 1 two independent heads, 2 two heads joined
    IntField m_overlap {0};  // "overlap": overlap of heads 1 and 2, position in the head-join page's list

    Q_DISABLE_COPY(DevPrintMap)
};

#endif // DEVPRINTMAP_H

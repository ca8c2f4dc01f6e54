#ifndef DEVPRINTMODE_H
#define DEVPRINTMODE_H

#include "model/ComPrintMode.h"

// The "PrintMode" record as the hub owns it: the setters of the print-mode
// page. A mode received from the printer emits nothing; only setMode does.
class DevPrintMode : public ComPrintMode
{
    Q_OBJECT
public:
    explicit DevPrintMode(QObject *parent = nullptr);

    void setMode(int mode);
    // Marks only beyond 0.001 mm.
    void setInterval(float mm);
    void setCouCount(int count);
    void setUpdateInRP(int on);
    void setIsFullEnd(int on);
    void setUseFinish(int on);
    void setSwitchMode(int mode);
    void setGroupIndex(int index);
    void setInternalTrg(bool on);
    // Replaces the whole list when its size or any entry differs (entries
    // compare by file name and by delay within 0.001 mm).
    void setGroup(const QList<ComGroupNode> &group);

signals:
    void printModeChangeSignal(int mode);

private:
    Q_DISABLE_COPY(DevPrintMode)
};

#endif // DEVPRINTMODE_H

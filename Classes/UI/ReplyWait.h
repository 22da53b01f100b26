#ifndef CLASSES_UI_REPLYWAIT_H
#define CLASSES_UI_REPLYWAIT_H

// The replies a screen still waits for after sending requests that buy or claim something. While
// any is outstanding the screen sends no more of them, so that a second tap never buys twice; the
// wait ends with the last reply, or when the waiting indicator would have given up (the reply is
// then taken as lost).
class ReplyWait {
public:
    // Starts waiting for that many replies, from now.
    void begin(int replies);
    // One reply arrived.
    void replied();
    bool waiting() const;

private:
    int m_nOutstanding = 0;
    long long m_nStartedAt = 0;
};

#endif

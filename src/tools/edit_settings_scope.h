// CEditSettingsScope: a whole-design copy made whatever the user's copy
// settings and Auto Repeat say. Begin switches every copy setting on (and
// the removal of lines under pastes off) and the active document's Auto
// Repeat off; End puts back what Begin found.
#pragma once

class CEditSettingsScope {
public:
    CEditSettingsScope() { Begin(); }
    ~CEditSettingsScope() { End(); }
    CEditSettingsScope(const CEditSettingsScope&) = delete;
    CEditSettingsScope& operator=(const CEditSettingsScope&) = delete;

    void Begin();
    // Restores once; later calls do nothing.
    void End();

private:
    int m_rotate = 0;
    int m_reflectAcross = 0;
    int m_reflectDown = 0;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_copyBackStitch = 0;
    int m_copyCrossStitch = 0;
    int m_replaceBackStitch = 0;
    int m_copyAnnotations = 0;
    bool m_begun = false;
};

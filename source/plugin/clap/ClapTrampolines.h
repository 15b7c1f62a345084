#pragma once

#include "ClapInterface.h"

class ClapPlugin;

/** The C functions a CLAP host calls on an instance: each checks the host's pointers and hands the
    call to the instance's ClapPlugin, nothing more. */
class ClapTrampolines final
{
public:
    /** The structure the host holds for this instance. */
    static clap::Plugin pluginFor (ClapPlugin& instance);

    /** One of the extensions the plug-in offers, or nullptr. */
    static const void* findExtension (const char* id);
};

/*
 * Gives access to the shared table of look-alike items through LoadInstance.
 */
#include "framework/AssociationConfuseConfig.h"

AssociationConfuseConfig* AssociationConfuseConfig::Instance() {
    return LoadInstance<AssociationConfuseConfig>();
}

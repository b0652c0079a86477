// Read by the resource compiler too.

#define QN_APPLICATION_NAME_STRING 101

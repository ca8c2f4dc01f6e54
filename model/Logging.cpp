/*
 * Defines the lcFiles category under the name "markhost.files", which rules such as
 * "markhost.files.debug=false" filter.
 */
#include "model/Logging.h"

Q_LOGGING_CATEGORY(lcFiles, "markhost.files")

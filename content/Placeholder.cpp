// content library

// Keeps a folder library linkable while its folder is still empty.

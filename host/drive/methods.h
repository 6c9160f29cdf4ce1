#pragma once

class LocalDrive;

// The local drive's methods, a file for each subject.

void addAccountMethods(LocalDrive &drive);
void addFileMethods(LocalDrive &drive);
void addShareMethods(LocalDrive &drive);
void addTransferMethods(LocalDrive &drive);

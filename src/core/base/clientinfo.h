#pragma once

#include <QString>

// Who is asking the marketplace, and where it is.

// The domain key of the marketplace's API.
constexpr char kMarketDomain[] = "vantilapiorvo";

QString pcPrefix();

// The value of "rmsp" in the marketplace's requests.
QString buildPcClientId(const QString &name);

// The base address for a domain key, or for "client-mall", which the first call takes for the
// whole process. Empty outside the suite.
QString clientMallBaseUrl(const QString &key);

// The host application: word processor, spreadsheet, presentation.
bool isHostOrvo();
bool isHostOrve();
bool isHostOrvi();

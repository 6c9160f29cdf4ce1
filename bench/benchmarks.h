#pragma once

class LocalMarket;

// The work that is measured, with its baselines; a file each.
void addUploadBenchmarks(const LocalMarket &market);
void addDigestBenchmarks();
void addThumbnailBenchmarks();
void addUnzipBenchmarks();

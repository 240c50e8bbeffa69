#pragma once
#include <cstdint>
#include <string>

namespace zb {

// What the content's pictures and sounds measure, from the table the content builder writes at the content's
// root (Sizes.tsv: a file's path from the root, its size in bytes, a PNG's width and height or an Ogg clip's
// samples and rate), so the scene is built without opening each picture for its header and each clip for its
// length. An answer is given only for a file of the very size the table names: a file changed since, or one
// the table leaves out, or a content folder without the table, is measured from the file as before.
class ContentSizes {
public:
    // The table of the content folder `root` is read at the next question (again when set again).
    static void SetRoot(const std::string& root);

    // `file` is the path from the root with its extension ("UI/Panel.png"), `bytes` the file's size now.
    static bool PictureSize(const std::string& file, uintmax_t bytes, int& width, int& height);
    static bool SoundSeconds(const std::string& file, uintmax_t bytes, double& seconds);
};

} // namespace zb

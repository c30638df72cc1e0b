#include "app/file_editor_app.h"

#include "base/plain_text.h"
#include "editor/screen_layout.h"
#include "lists/face_delegate.h"
#include "platform/free_memory.h"
#include "portrait/portrait.h"
#include "portrait/portrait_loader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The grid of faces is remembered only while it is on, so that config.ini stays as it was for whoever never uses it.
const QString faces_section = QStringLiteral("Faces");
const QString faces_key = QStringLiteral("grid");

void show_portrait(QLabel* label, const LoadedPortrait& portrait)
{
    if (!portrait.image.isNull()) {
        label->setPixmap(QPixmap::fromImage(portrait.image));
        label->setToolTip(QString());
    } else {
        label->setText(FileEditorApp::tr("No portrait"));
        label->setToolTip(plain_tool_tip(portrait.reason));
    }
}

} // namespace

// The portrait and its caption stand to the right of the Chars tab's four action buttons and preview, and the Faces
// button beside the search box, so that the tab column grows no taller and the window keeps its start size.
void FileEditorApp::build_faces()
{
    const int side = PortraitLoader::large_box;
    chars_portrait = new QLabel(chars_tab);
    chars_portrait->setObjectName(QStringLiteral("chars_portrait"));
    chars_portrait->setFixedSize(side, side);
    chars_portrait->setAlignment(Qt::AlignCenter);
    chars_portrait->setTextFormat(Qt::PlainText);
    chars_portrait_caption = new QLabel(chars_tab);
    chars_portrait_caption->setObjectName(QStringLiteral("chars_portrait_caption"));
    chars_portrait_caption->setFixedWidth(side);
    chars_portrait_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    chars_portrait_caption->setTextFormat(Qt::PlainText);
    chars_portrait_caption->setWordWrap(true);
    //: A button that shows the list of characters as a grid of their faces, as the game's select screen does.
    chars_faces_btn = new QPushButton(tr("Faces"), chars_tab);
    chars_faces_btn->setObjectName(QStringLiteral("chars_faces_btn"));
    chars_faces_btn->setCheckable(true);

    auto* search_row = new QHBoxLayout();
    search_row->setObjectName(QStringLiteral("chars_search_layout"));
    const int search_at = chars_layout->indexOf(chars_search);
    chars_layout->removeWidget(chars_search);
    search_row->addWidget(chars_search);
    search_row->addWidget(chars_faces_btn);
    chars_layout->insertLayout(search_at, search_row);

    auto* actions_column = new QVBoxLayout();
    actions_column->setObjectName(QStringLiteral("chars_actions_layout"));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{chars_select_all_btn, chars_copy_selected_btn, chars_random_select_btn,
                                         chars_open_folder_btn, chars_file_content}) {
        chars_layout->removeWidget(widget);
        actions_column->addWidget(widget);
    }
    auto* portrait_column = new QVBoxLayout();
    portrait_column->setObjectName(QStringLiteral("chars_portrait_layout"));
    portrait_column->addWidget(chars_portrait);
    portrait_column->addWidget(chars_portrait_caption);
    portrait_column->addStretch();
    auto* preview_row = new QHBoxLayout();
    preview_row->setObjectName(QStringLiteral("chars_preview_layout"));
    preview_row->addLayout(actions_column);
    preview_row->addLayout(portrait_column);
    chars_layout->addLayout(preview_row);
    // The list and the row below share what height is left alike, as the list and the preview did before the
    // portrait joined them. The preview asks for no height of its own beyond its least: with the buttons above it,
    // its wish would otherwise leave the list at its least, a single row of faces.
    chars_file_content->setMinimumHeight(chars_file_content->minimumSizeHint().height());
    chars_file_content->setSizePolicy(chars_file_content->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    chars_layout->setStretchFactor(chars_list, 1);
    chars_layout->setStretchFactor(preview_row, 1);

    portrait_loader = new PortraitLoader(this);
    portrait_loader->setObjectName(QStringLiteral("portrait_loader"));
    chars_list->setItemDelegate(new FaceDelegate(portrait_loader, chars_list));

    connect(portrait_loader, &PortraitLoader::large_loaded, this, &FileEditorApp::show_loaded_portrait);
    // Faces come in one by one while the grid shows; Qt folds the repaints they ask for into one per turn.
    connect(portrait_loader, &PortraitLoader::face_loaded, this, [this] {
        if (chars_list->viewMode() == QListView::IconMode)
            chars_list->viewport()->update();
    });
    // Pictures are made on the reading threads, whose freed memory the C library keeps for them; once portraits stop
    // coming for a second it goes back to the system, as after a scan.
    auto* give_back = new QTimer(this);
    give_back->setObjectName(QStringLiteral("portrait_memory_timer"));
    give_back->setSingleShot(true);
    give_back->setInterval(1000);
    connect(portrait_loader, &PortraitLoader::face_loaded, give_back, qOverload<>(&QTimer::start));
    connect(portrait_loader, &PortraitLoader::large_loaded, give_back, qOverload<>(&QTimer::start));
    connect(give_back, &QTimer::timeout, this, [] { give_back_free_memory(); });
    connect(chars_faces_btn, &QPushButton::toggled, this, &FileEditorApp::show_chars_faces);

    const IniSection* faces = config.section(faces_section);
    if (faces && faces->value(faces_key))
        chars_faces_btn->setChecked(true);
}

void FileEditorApp::show_chars_faces(bool on)
{
    if (chars_faces_btn->isChecked() != on) {
        chars_faces_btn->setChecked(on);
        return;
    }
    QListWidget* list = chars_list;
    list->setViewMode(on ? QListView::IconMode : QListView::ListMode);
    // The grid keeps the list's order: in IconMode the user could otherwise move entries about. Properties set
    // here stay set through later changes of the mode, so the list's own values are set back as well.
    list->setMovement(QListView::Static);
    list->setResizeMode(on ? QListView::Adjust : QListView::Fixed);
    const auto* delegate = static_cast<const FaceDelegate*>(list->itemDelegate());
    list->setGridSize(on ? delegate->cell_size() + QSize(6, 6) : QSize());
    // setViewMode() turns dragging off for a static view; entries are dragged out as copies in both views.
    list->setDragDropMode(QAbstractItemView::DragOnly);

    const IniSection* faces = config.section(faces_section);
    if (on == (faces && faces->value(faces_key)))
        return;
    if (on)
        config.replace_section(faces_section, faces_key, QStringLiteral("1"));
    else
        config.remove_section(faces_section);
    QString error;
    if (!write_config(&error))
        show_error_message(tr("Failed to save settings: ") + error);
}

// The caption comes from the text the preview has just read; the portrait follows from a worker thread.
void FileEditorApp::show_chars_portrait(const QString& definition_path, const QString& definition_text)
{
    chars_portrait_path = definition_path;
    chars_portrait_caption->setText(portrait_caption(character_info(definition_text.left(int(max_definition_bytes)))));
    if (const LoadedPortrait* kept = portrait_loader->large(definition_path)) {
        show_portrait(chars_portrait, *kept);
    } else {
        chars_portrait->clear();
        chars_portrait->setToolTip(QString());
    }
}

void FileEditorApp::show_loaded_portrait(const QString& definition_path)
{
    if (definition_path != chars_portrait_path)
        return;
    if (const LoadedPortrait* kept = portrait_loader->large(definition_path))
        show_portrait(chars_portrait, *kept);
}

// The screen layout of the scan names the portraits' sprites; every portrait read before the scan is read again.
void FileEditorApp::restart_portraits(const std::optional<ScreenLayout>& layout)
{
    PortraitRequest request;
    if (layout) {
        if (layout->portrait_sprite)
            request.small = *layout->portrait_sprite;
        if (layout->face_sprite)
            request.large = *layout->face_sprite;
    }
    portrait_loader->restart(folder_label->text(), request);
    chars_list->viewport()->update();
}

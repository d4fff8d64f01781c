// The peer of the right-click figure: the least a Qt 6 Widgets program does
// to show the same growth. It shows the same random 30-block maze of 20-pixel
// blocks as the benchmark's Vexo; a right click fills the blocks that the
// growth of 99 iterations walls up (worked out before, off the clock) into
// its image and calls update() once.
#include "maze/maze.h"
#include "platform/graphics/testing.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

constexpr int Blocks = 30;
constexpr int Block = 20;
const QColor Wall(GetRValue(WallColor), GetGValue(WallColor), GetBValue(WallColor));

typedef std::vector<std::pair<int, int>> Cells;  // (row, column)

// The walls of the first random maze, and the cells its growth walls up.
void WorkOutGrowth(Cells* walls, Cells* grown)
{
    Maze maze;
    maze.NewMaze(Blocks);
    maze.RandMaze();  // the program's first Maze > Random draws the same cells
    maze.SetSize(Block);
    maze.SetSteps(99);
    const Maze before = maze;
    HDC dc = CreateMemoryDC(Blocks * Block, Blocks * Block);
    maze.DoMazeIter(dc);
    DeleteMemoryDC(dc);
    const MazeCells start = before.Cells();
    const MazeCells grownCells = maze.Cells();
    for (int16_t i = 0; i < Blocks; ++i)
        for (int16_t j = 0; j < Blocks; ++j) {
            if (start.cell[i][j] == 1)
                walls->emplace_back(i, j);
            else if (grownCells.cell[i][j] == 1)
                grown->emplace_back(i, j);
        }
}

class GrowthPeer : public QWidget {
public:
    GrowthPeer() : image_(Blocks * Block, Blocks * Block, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(Qt::white);
        Cells walls;
        WorkOutGrowth(&walls, &grown_);
        Fill(walls);
        resize(image_.size());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::RightButton || grown_.empty())
            return;
        Fill(grown_);
        grown_.clear();
        update();
    }

private:
    void Fill(const Cells& cells)
    {
        QPainter painter(&image_);
        for (const auto& [i, j] : cells) {
            const QRect block(j * Block, i * Block, Block, Block);
            painter.fillRect(block, Qt::black);
            painter.fillRect(block.adjusted(1, 1, -1, -1), Wall);
        }
    }

    QImage image_;
    Cells grown_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GrowthPeer peer;
    peer.setWindowTitle(QStringLiteral("Growth"));
    peer.show();
    return app.exec();
}

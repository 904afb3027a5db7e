import QtQuick 2.15
import QtQuick.Controls 2.15
import "utils.js" as Utils

/* A list of tasks with a counter
   and a button to add new ones. */
ApplicationWindow {
    id: window
    width: 420
    height: 640
    visible: true
    title: qsTr("Tasks (%1 open)").arg(openCount)

    property int openCount: tasks.count - doneCount
    property real progress: tasks.count > 0 ? doneCount / tasks.count : 0.0
    readonly property color accent: "#2a82da"
    required property var settings
    signal taskAdded(string name, int priority)

    enum Priority { Low, Normal, High }

    ListModel {
        id: tasks
        ListElement { name: "Write report"; done: false; priority: 2 }
        ListElement { name: "Call Ann"; done: true; priority: 1 }
    }

    ListView {
        anchors.fill: parent
        anchors.margins: 12
        model: tasks
        delegate: CheckDelegate {
            width: ListView.view.width
            text: `${model.name} [${model.priority}]`
            checked: model.done
            onToggled: tasks.setProperty(index, "done", checked)
        }
    }

    Button {
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        text: "Add"
        onClicked: {
            const name = Utils.nextName(tasks.count + 1);
            if (!/^\s*$/.test(name)) {
                tasks.append({ name: name, done: false, priority: 1 });
                window.taskAdded(name, 0x1);
            }
            console.log("added", name, progress.toFixed(2));
        }
    }

    function doneTasks() {
        let n = 0;
        for (let i = 0; i < tasks.count; ++i)
            n += tasks.get(i).done ? 1 : 0;
        return n;
    }
    property int doneCount: doneTasks()
}

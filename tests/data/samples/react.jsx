#!/usr/bin/env node
// Todo list component with hooks
import React, { useState, useEffect, useMemo } from "react";
import { createRoot } from 'react-dom/client';

const FILTERS = { all: () => true, done: (t) => t.done, open: (t) => !t.done };
const idPattern = /^todo-(\d+)$/i;

/**
 * One row of the list.
 */
function TodoItem({ todo, onToggle }) {
  return (
    <li className={todo.done ? "done" : undefined} data-id={`todo-${todo.id}`}>
      <input type="checkbox" checked={todo.done} onChange={() => onToggle(todo.id)} />
      {todo.title} &mdash; <small>{new Date(todo.created).toLocaleDateString()}</small>
    </li>
  );
}

export default function App({ initial = [] }) {
  const [todos, setTodos] = useState(initial);
  const [filter, setFilter] = useState("all");
  const visible = useMemo(() => todos.filter(FILTERS[filter]), [todos, filter]);

  useEffect(() => {
    document.title = `${visible.length} of ${todos.length} left`;
  }, [visible, todos]);

  const toggle = (id) =>
    setTodos((list) => list.map((t) => (t.id === id ? { ...t, done: !t.done } : t)));

  if (todos.length === 0 && filter !== 'all') return <p className="empty">Nothing to show.</p>;

  return (
    <>
      <h1 style={{ color: "#d2a8ff", fontSize: 24 }}>Todos ({visible.length})</h1>
      <nav>
        {Object.keys(FILTERS).map((name) => (
          <button key={name} disabled={name === filter} onClick={() => setFilter(name)}>
            {name}
          </button>
        ))}
      </nav>
      <ul>
        {visible.map((todo) => <TodoItem key={todo.id} todo={todo} onToggle={toggle} />)}
      </ul>
      {todos.some((t) => idPattern.test(t.key)) && <Footer.Note count={0x1F + 1_000 * 2.5e-1} />}
    </>
  );
}

createRoot(document.getElementById("root")).render(<App initial={[{ id: 1, title: 'Write tests', done: false }]} />);

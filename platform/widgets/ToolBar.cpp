#include "platform/widgets/ToolBar.h"

#include "platform/vb/Error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace widgets {

// ---- Band

Tool* Band::tool(const QString& name) {
  const int i = indexOf(name);
  return i < 0 ? nullptr : &tools_[i];
}

const Tool* Band::tool(const QString& name) const {
  const int i = indexOf(name);
  return i < 0 ? nullptr : &tools_[i];
}

int Band::indexOf(const QString& name) const {
  for (int i = 0; i < tools_.size(); ++i)
    if (tools_[i].name == name) return i;
  return -1;
}

Tool& Band::add(const Tool& t) {
  tools_.append(t);
  return tools_.last();
}

bool Band::remove(const QString& name) {
  const int i = indexOf(name);
  if (i < 0) return false;
  tools_.removeAt(i);
  return true;
}

// ---- ToolBar

Tool& ToolBar::define(const Tool& t) {
  collection_.append(t);
  return collection_.last();
}

Tool* ToolBar::definition(const QString& name) {
  for (Tool& t : collection_)
    if (t.name == name) return &t;
  return nullptr;
}

Band& ToolBar::addBand(const QString& name, const QString& caption, BandType type) {
  bands_.append(Band(name, caption, type));
  return bands_.last();
}

Band* ToolBar::band(const QString& name) {
  for (Band& b : bands_)
    if (b.name() == name) return &b;
  return nullptr;
}

const Band* ToolBar::band(const QString& name) const {
  for (const Band& b : bands_)
    if (b.name() == name) return &b;
  return nullptr;
}

Tool& ToolBar::place(const QString& bandName, const QString& toolName, const QString& caption, bool beginGroup) {
  Band* b = band(bandName);
  const Tool* def = definition(toolName);
  if (!b || !def)
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Ferramenta ou banda inexistente: %1/%2").arg(bandName, toolName));
  Tool t = *def;
  if (!caption.isEmpty()) t.caption = caption;
  t.beginGroup = beginGroup;
  return b->add(t);
}

template <class F>
void ToolBar::forEach(const QString& name, F f) {
  for (Tool& t : collection_)
    if (t.name == name) f(t);
  for (Band& b : bands_)
    for (int i = 0; i < b.count(); ++i)
      if (b.at(i).name == name) f(b.at(i));
}

bool ToolBar::exists(const QString& name) const {
  for (const Tool& t : collection_)
    if (t.name == name) return true;
  for (const Band& b : bands_)
    if (b.indexOf(name) >= 0) return true;
  return false;
}

void ToolBar::setEnabled(const QString& name, bool on) {
  if (!exists(name)) tool(name);  // raises
  forEach(name, [on](Tool& t) { t.enabled = on; });
}

void ToolBar::setChecked(const QString& name, bool on) {
  if (!exists(name)) tool(name);
  forEach(name, [on](Tool& t) { t.checked = on; });
}

void ToolBar::setVisible(const QString& name, bool on) {
  if (!exists(name)) tool(name);
  forEach(name, [on](Tool& t) { t.visible = on; });
}

void ToolBar::setCaption(const QString& name, const QString& caption) {
  if (!exists(name)) tool(name);
  forEach(name, [&caption](Tool& t) { t.caption = caption; });
}

void ToolBar::setTag(const QString& name, int tag) {
  if (!exists(name)) tool(name);
  forEach(name, [tag](Tool& t) { t.tag = tag; });
}

void ToolBar::setCategory(const QString& name, const QString& category) {
  if (!exists(name)) tool(name);
  forEach(name, [&category](Tool& t) { t.category = category; });
}

void ToolBar::setForm(const QString& name, const QString& form) {
  if (!exists(name)) tool(name);
  forEach(name, [&form](Tool& t) { t.form = form; });
}

const Tool& ToolBar::tool(const QString& name) const {
  for (const Tool& t : collection_)
    if (t.name == name) return t;
  for (const Band& b : bands_)
    if (const Tool* t = b.tool(name)) return *t;
  throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Ferramenta inexistente: %1").arg(name));
}

void ToolBar::PopupMenu(const QString& bandName, const QPoint& globalPos) {
  if (!band(bandName))
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Banda inexistente: %1").arg(bandName));
  emit popupRequested(bandName, globalPos);
}

bool ToolBar::click(const Tool& entry) {
  if (!entry.enabled || !entry.visible) return false;
  const Tool copy = entry;  // the handler may rebuild the band that holds the entry
  emit toolClick(copy);
  return true;
}

bool ToolBar::click(const QString& name) {
  for (const Band& b : bands_)
    if (const Tool* t = b.tool(name)) return click(*t);
  for (const Tool& t : collection_)
    if (t.name == name) return click(t);
  return false;
}

void ToolBar::clear() {
  collection_.clear();
  bands_.clear();
}

// ---- layout file

namespace {

constexpr auto kFormat = "vesk-toolbar";
constexpr int kVersion = 1;

QJsonObject toJson(const Tool& t) {
  QJsonObject o;
  o["name"] = t.name;
  o["id"] = t.id;
  o["caption"] = t.caption;
  if (!t.description.isEmpty()) o["description"] = t.description;
  o["enabled"] = t.enabled;
  o["checked"] = t.checked;
  o["visible"] = t.visible;
  o["tag"] = t.tag;
  o["style"] = t.style;
  o["beginGroup"] = t.beginGroup;
  if (!t.subBand.isEmpty()) o["subBand"] = t.subBand;
  if (!t.category.isEmpty()) o["category"] = t.category;
  if (!t.form.isEmpty()) o["form"] = t.form;
  return o;
}

Tool toolFrom(const QJsonObject& o) {
  Tool t;
  t.name = o["name"].toString();
  t.id = o["id"].toInt();
  t.caption = o["caption"].toString();
  t.description = o["description"].toString();
  t.enabled = o["enabled"].toBool(true);
  t.checked = o["checked"].toBool(false);
  t.visible = o["visible"].toBool(true);
  t.tag = o["tag"].toInt();
  t.style = o["style"].toInt();
  t.beginGroup = o["beginGroup"].toBool(false);
  t.subBand = o["subBand"].toString();
  t.category = o["category"].toString();
  t.form = o["form"].toString();
  return t;
}

}  // namespace

void ToolBar::Save(const QString& path) const {
  QJsonArray tools;
  for (const Tool& t : collection_) tools.append(toJson(t));
  QJsonArray bands;
  for (const Band& b : bands_) {
    QJsonObject o;
    o["name"] = b.name();
    o["caption"] = b.caption();
    o["type"] = int(b.type());
    o["visible"] = b.visible();
    QJsonArray entries;
    for (const Tool& t : b.tools()) entries.append(toJson(t));
    o["tools"] = entries;
    bands.append(o);
  }
  QJsonObject root;
  root["format"] = QString::fromLatin1(kFormat);
  root["version"] = kVersion;
  root["tools"] = tools;
  root["bands"] = bands;
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !f.commit())
    throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo: %1").arg(path));
}

void ToolBar::Load(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw vb::Error(vb::ErrFileNotFound, QStringLiteral("Arquivo não encontrado: %1").arg(path));
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
  const QJsonObject root = doc.object();
  if (err.error != QJsonParseError::NoError || root["format"].toString() != QLatin1String(kFormat) ||
      root["version"].toInt() > kVersion)
    throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Arquivo de barra de ferramentas inválido: %1").arg(path));
  QList<Tool> collection;
  for (const QJsonValue& v : root["tools"].toArray()) collection.append(toolFrom(v.toObject()));
  QList<Band> bands;
  for (const QJsonValue& v : root["bands"].toArray()) {
    const QJsonObject o = v.toObject();
    Band b(o["name"].toString(), o["caption"].toString(), BandType(o["type"].toInt()));
    b.setVisible(o["visible"].toBool(true));
    for (const QJsonValue& t : o["tools"].toArray()) b.add(toolFrom(t.toObject()));
    bands.append(b);
  }
  collection_ = collection;
  bands_ = bands;
  emit layoutChanged();
}

}  // namespace widgets

#include "forms/FormFixture.h"

#include "orvelCore/core/InputStream.h"
#include "support/DelayActions.h"

namespace forms_test {

namespace {

// The name has to be set first: it gives the element the form and element index with which the
// z-order is looked up.
void place(kx::UIBase* e, const std::string& formName, const std::string& elementName) {
    e->setUIElementName(formName, elementName);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    e->setUILocalZOrder(ui->getBlockDataByType(e->getFormIndex(), e->getElementIndex(), kx::UIManager::LocalZOrder));
    e->placeByEditorRect();
}

}  // namespace

FormWriter::Element element(const std::string& name, const std::string& parent, const Layout& layout) {
    FormWriter::Element e;
    e.name = name;
    e.parent = parent;
    // Fields not set below keep -1, so a test only deals with the values in Layout.
    e.values.fill(-1);
    e.values[kx::UIManager::ElementKind] = 0;
    e.values[kx::UIManager::LocalZOrder] = static_cast<int16_t>(layout.z);
    e.values[kx::UIManager::AlignFlags] = static_cast<int16_t>(layout.align);
    e.values[kx::UIManager::StartHidden] = static_cast<int16_t>(layout.hidden);
    // The record holds 16-bit integers, so fractions are cut off (10.7 becomes 10) and values have
    // to lie within -32768 to 32767.
    e.values[kx::UIManager::RectX] = static_cast<int16_t>(layout.rect.origin.x);
    e.values[kx::UIManager::RectY] = static_cast<int16_t>(layout.rect.origin.y);
    e.values[kx::UIManager::RectWidth] = static_cast<int16_t>(layout.rect.size.width);
    e.values[kx::UIManager::RectHeight] = static_cast<int16_t>(layout.rect.size.height);
    e.values[kx::UIManager::ReadyLayout] = static_cast<int16_t>(layout.ready);
    return e;
}

RecordingControl::RecordingControl(const std::string& formName, const std::string& elementName,
                                   const kx::UISourceControlData&, Events* events)
    : _events(events) {
    place(this, formName, elementName);
    // The list belongs to the fixture and is not freed here. The control data is accepted but not
    // read.
    _events->push_back("create:" + elementName);
}

void RecordingControl::onChildCreateComplete() {
    // The event is logged before the base call, here and in the methods below, so whatever the
    // base sets off further down the tree is listed after its parent.
    _events->push_back("complete:" + getElementName());
    kx::UIBase::onChildCreateComplete();
}

void RecordingControl::onFormReadyLogic() {
    _events->push_back("ready:" + getElementName());
    kx::UIBase::onFormReadyLogic();
}

void RecordingControl::beforeRunEnterAction() {
    _events->push_back("before:" + getElementName());
    kx::UIBase::beforeRunEnterAction();
}

void RecordingControl::runEnterActionBy(const ActionWrapFunc& wrap) {
    // Logged even for an element whose enter action is skipped, because the base class makes that
    // decision after this line.
    _events->push_back("enter:" + getElementName());
    kx::UIBase::runEnterActionBy(wrap);
}

void RecordingControl::runOutActionBy(const ActionWrapFunc& wrap) {
    _events->push_back("out:" + getElementName());
    kx::UIBase::runOutActionBy(wrap);
}

RecordingForm::RecordingForm(kx::CustomControlCreateFuncParameters&& parameters, Events* events)
    : controlType(parameters.controlType),
      elementName(parameters.elementName ? *parameters.elementName : ""),
      _events(events) {
    // The control type and element name were copied in the initializer list, since the parameters
    // are moved away here. A missing element name became an empty string.
    initWith(std::move(parameters));
}

void RecordingForm::onChildCreateComplete() {
    _events->push_back("complete:" + getFormName());
    kx::UIBase::onChildCreateComplete();
}

void RecordingForm::onFormReadyLogic() {
    _events->push_back("ready:" + getFormName());
    kx::UIBase::onFormReadyLogic();
}

void RecordingForm::beforeRunEnterAction() {
    _events->push_back("before:" + getFormName());
    kx::UIBase::beforeRunEnterAction();
}

void RecordingForm::runEnterActionBy(const ActionWrapFunc& wrap) {
    // Forms log as "f-in" and "f-out", so a search for "enter:" or "out:" returns controls alone.
    _events->push_back(getFormName() + "-in");
    kx::UIBase::runEnterActionBy(wrap);
}

void RecordingForm::runOutActionBy(const ActionWrapFunc& wrap) {
    _events->push_back(getFormName() + "-out");
    kx::UIBase::runOutActionBy(wrap);
}

FormTest::FormTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    _savedDesign = config->designSize;
    // Set before newScene, so that the UI root is built with this size. The old value is kept
    // because the config is shared by the whole process.
    config->designSize = engine::Size(720, 1280);
    testsupport::loadDelayActions({{0, 1.0}});
    newScene();
}

FormTest::~FormTest() {
    // Registering nullptr removes a creator. The creators capture this fixture, so one left behind
    // would later write to a destroyed event list.
    for (int type : _registeredTypes) ui->registerUIControlCreateFunc(type, nullptr);
    for (const std::string& name : _registeredForms) ui->registUICustomControlCreateFunc(name, name, nullptr);
    ui->clearSceneState();
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = _savedDesign;
}

void FormTest::newScene() {
    scene = engine::Scene::create();
    // The scene has to be running before the UI root is built in it. On a second call `scene`
    // points to the new scene, and elements of the old one do not move over.
    harness.runScene(scene);
    ui->initUISystem(scene);
}

void FormTest::load(const FormWriter& forms, ControlWriter controls, int typeCount) {
    // With the default count this adds "type0" to "type24". The writer is taken by value, so the
    // caller's own copy is not changed.
    if (controls.types.empty())
        for (int t = 0; t < typeCount; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
    // The bytes are kept in a local variable so that they outlive the stream reading them.
    const auto formBytes = forms.build();
    kx::InputStream f(formBytes.data(), formBytes.size());
    ASSERT_TRUE(ui->initUIData(f));
    const auto controlBytes = controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    ASSERT_TRUE(ui->initUIControlData(c));
}

void FormTest::recordTypes(const std::vector<int>& types) {
    for (int type : types) {
        ui->registerUIControlCreateFunc(type, [this](const std::string& f, const std::string& e,
                                                     const kx::UISourceControlData& d) -> kx::UIBase* {
            return RecordingControl::create(f, e, d, &events);
        });
        _registeredTypes.push_back(type);
    }
}

void FormTest::recordForm(const std::string& name) {
    // Form name and element name are the same here, which is the pair of the form itself and not
    // of a control inside it.
    ui->registUICustomControlCreateFunc(name, name, [this](kx::CustomControlCreateFuncParameters&& p) -> kx::UIBase* {
        return RecordingForm::create(std::move(p), &events);
    });
    _registeredForms.push_back(name);
}

std::vector<std::string> FormTest::eventsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    // An entry shorter than the prefix does not match, an empty prefix matches all entries, and
    // the order of recording is kept.
    for (const std::string& e : events)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

}  // namespace forms_test

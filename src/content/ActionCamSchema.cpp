/*
 * Sets how the bullet camera's records are read from a mission: each field's key, its default and
 * its limits. Each schemaFor builds its schema on the first call and returns that same instance
 * afterwards. The defaults() functions take their values from these schemas, so a changed default
 * reaches both the mission reader and records made in code.
 */
#include "content/ActionCamRecords.h"

namespace content {

const schema::RecordSchema<ActionCamSettings>& schemaFor(std::type_identity<ActionCamSettings>) {
    using R = ActionCamSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("ActionCamSettings");
        // The above limit is strict where min admits the bound itself: a SteptimeScale of 0 is
        // refused, because it would stop the bullet. The field is also required, so a step in a
        // mission has to state it.
        s.field("Stepdistance", &R::Stepdistance, {.defaultValue = 0.f, .min = 0, .max = 1000})
            .field("SteptimeScale", &R::SteptimeScale, {.required = true, .max = 10, .above = 0})
            .field("StepCamDistance", &R::StepCamDistance, {.defaultValue = glm::vec3{0.f}, .min = -50, .max = 50})
            .field("StepBulletScale", &R::StepBulletScale, {.defaultValue = glm::vec3{0.f}, .min = 0, .max = 10})
            .field("FieldOfView", &R::FieldOfView, {.defaultValue = 60, .min = 1, .max = 170})
            .field("BulletSpeed", &R::BulletSpeed, {.defaultValue = 10.f, .max = 2000, .above = 0})
            .field("CamMoveSpeed", &R::CamMoveSpeed, {.defaultValue = 10.f, .min = 0, .max = 1000})
            .field("CamFOVSpeed", &R::CamFOVSpeed, {.defaultValue = 10.f, .min = 0, .max = 1000})
            .field("isLookAt", &R::isLookAt, {.defaultValue = true});
        return s;
    }();
    return instance;
}

const schema::RecordSchema<ActionCameraSettings>& schemaFor(std::type_identity<ActionCameraSettings>) {
    using R = ActionCameraSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("ActionCameraSettings");
        // CamFOVSpeed stops at 1 because it is a fraction per frame, unlike the step field of the
        // same name, which is a rate up to 1000. With the default ShotDistance of 50, a step at
        // Stepdistance 40 begins after 20 units.
        s.field("ShotDistance", &R::ShotDistance, {.defaultValue = 50.f, .max = 5000, .above = 0})
            .field("LastCamPosition", &R::LastCamPosition, {.defaultValue = glm::vec3{0.f}, .min = -50, .max = 50})
            .field("CamFoV", &R::CamFoV, {.defaultValue = 40.f, .min = 1, .max = 170})
            .field("CamFOVSpeed", &R::CamFOVSpeed, {.defaultValue = 1.f, .min = 0, .max = 1})
            .field("CamMoveSpeed", &R::CamMoveSpeed, {.defaultValue = 10.f, .min = 0, .max = 1000})
            .field("muzzleOffset", &R::muzzleOffset,
                   {.defaultValue = glm::vec3{0.08f, -0.06f, 0.6f}, .min = -5, .max = 5})
            .field("cameraStartOffset", &R::cameraStartOffset,
                   {.defaultValue = glm::vec3{0.5f, 0.15f, -0.4f}, .min = -20, .max = 20})
            .field("maxFlightDistance", &R::maxFlightDistance, {.defaultValue = 400.f, .min = 1, .max = 10000})
            .field("maxFlightSeconds", &R::maxFlightSeconds, {.defaultValue = 20.f, .min = 0.1, .max = 600})
            .field("actioncamsettings", &R::actioncamsettings,
                   {.defaultValue = std::vector<ActionCamSettings>{}, .maxItems = 32});
        return s;
    }();
    return instance;
}

const ActionCamSettings& ActionCamSettings::defaults() {
    // The schema holds no default for the required SteptimeScale, and the member's own initial
    // value is 0, which the schema's limit would refuse; hence the patch on the copy.
    static const ActionCamSettings instance = [] {
        ActionCamSettings d = schemaFor(std::type_identity<ActionCamSettings>{}).defaults();
        d.SteptimeScale = 1.f;  // a step made in code runs at normal speed until told otherwise
        return d;
    }();
    return instance;
}

const ActionCameraSettings& ActionCameraSettings::defaults() {
    // Needs no patch, since every field of this record has a default in its schema.
    static const ActionCameraSettings instance = schemaFor(std::type_identity<ActionCameraSettings>{}).defaults();
    return instance;
}

}  // namespace content

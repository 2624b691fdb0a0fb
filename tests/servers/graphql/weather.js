'use strict';
// The weather service of the loopback server: the forecast and the light
// pollution of an H3 cell. Fixtures hold CA units (°C, km/h, km) as the client
// asks for them; other unit arguments are converted. The tests set them through
// /__control as {"set": {"weather": {forecasts: {h3Hash: forecast}, light:
// {h3Hash: number}, errors: {field: message}}}}; a cell without a fixture
// answers null.
const typeDefs = `
  enum TemperatureUnit { C F }
  enum SpeedUnit { KMPH MPH MPS }
  enum DistanceUnit { KM MI }
  type WeatherConditions { dateTime: String, temp(unit: TemperatureUnit): Float,
    tempFeelsLike(unit: TemperatureUnit): Float, weatherIconId: String, windSpeed(unit: SpeedUnit): Float,
    windDirection: String, windDirectionDegree: Float, humidity: Float, visibility(unit: DistanceUnit): Float,
    cloudCover: Float }
  type WeatherDay { dateTime: String, maxTemp(unit: TemperatureUnit): Float, minTemp(unit: TemperatureUnit): Float,
    avgTemp(unit: TemperatureUnit): Float, hourlyForecast: [WeatherConditions] }
  type WeatherForecast { latitude: Float, longitude: Float, timezone: String, offset: Float,
    currentConditions: WeatherConditions, dailyForecast: [WeatherDay] }
  extend type Query {
    weatherForecastByH3(h3Hash: H3Hash!): WeatherForecast
    lightPollutionByH3(h3Hash: H3Hash!): Float
  }
`;

const temperature = (v) => ({ unit }) => (v == null || unit !== 'F' ? v : v * 9 / 5 + 32);
const speed = (v) => ({ unit }) => {
  if (v == null || unit === undefined || unit === 'KMPH') return v;
  return unit === 'MPH' ? v * 0.621371 : v / 3.6;
};
const distance = (v) => ({ unit }) => (v == null || unit !== 'MI' ? v : v * 0.621371);

function conditions(c) {
  if (!c) return c;
  return { ...c, temp: temperature(c.temp), tempFeelsLike: temperature(c.tempFeelsLike),
    windSpeed: speed(c.windSpeed), visibility: distance(c.visibility) };
}

function day(d) {
  if (!d) return d;
  return { ...d, maxTemp: temperature(d.maxTemp), minTemp: temperature(d.minTemp), avgTemp: temperature(d.avgTemp),
    hourlyForecast: d.hourlyForecast == null ? null : d.hourlyForecast.map(conditions) };
}

function rootValue(getFixture) {
  const fx = () => getFixture() || {};
  const fail = (field) => {
    const message = (fx().errors || {})[field];
    if (message) throw new Error(message);
  };
  return {
    weatherForecastByH3: ({ h3Hash }) => {
      fail('weatherForecastByH3');
      const f = (fx().forecasts || {})[h3Hash];
      if (!f) return null;
      return { ...f, currentConditions: conditions(f.currentConditions),
        dailyForecast: f.dailyForecast == null ? null : f.dailyForecast.map(day) };
    },
    lightPollutionByH3: ({ h3Hash }) => {
      fail('lightPollutionByH3');
      const v = (fx().light || {})[h3Hash];
      return v === undefined ? null : v;
    },
  };
}

module.exports = { typeDefs, rootValue };
